/*
 * Expands %NAME% references in text from the process environment. When either call fails, the text
 * is returned unchanged.
 */
#include <windows.h>

#include "platform/win32/handover_platform_win.h"

namespace kx {

std::string Win32Environment::Expand(const std::string& text) const {
  const DWORD needed = ExpandEnvironmentStringsA(text.c_str(), nullptr, 0);
  if (needed == 0) return text;
  std::string expanded(needed, '\0');
  const DWORD written = ExpandEnvironmentStringsA(text.c_str(), expanded.data(), needed);
  // A count above `needed` means the result did not fit the buffer, so the original text is kept.
  if (written == 0 || written > needed) return text;
  expanded.resize(written - 1);  // the count includes the closing NUL
  return expanded;
}

}  // namespace kx
