#include <windows.h>

#include "platform/win32/handover_platform_win.h"

namespace kx {

std::string Win32ShortPaths::ShortPathOf(const std::string& path) const {
  char buffer[260] = {};
  const DWORD length = GetShortPathNameA(path.c_str(), buffer, sizeof buffer);
  // A result as long as the buffer or longer is the size the call would need: nothing was written.
  if (length == 0 || length >= sizeof buffer) return "";
  return std::string(buffer, length);
}

}  // namespace kx
