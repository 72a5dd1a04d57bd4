/*
 * Wraps a user-named interface in double quotes after HTML-escaping it.
 */
#include "ui/connection/connection_action.h"

#include "log/log_rows.h"

namespace kx {

std::string QuotedName(std::string_view name) {
  return "\"" + EscapeHtml(name) + "\"";
}

}  // namespace kx
