#include "ui/connection/connection_action.h"

#include "log/log_rows.h"

namespace kx {

std::string QuotedName(std::string_view name) {
  // Appended rather than inserted before the temporary: MinGW's GCC 12 warns, wrongly, about that.
  std::string quoted = "\"";
  quoted += EscapeHtml(name);
  quoted += '"';
  return quoted;
}

}  // namespace kx
