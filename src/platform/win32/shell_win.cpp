#include <windows.h>
#include <shellapi.h>

#include "platform/win32/system_platform_win.h"

namespace kx {

bool Win32Shell::Open(const std::string& target, WindowShow show) {
  // Values above 32 mean the system took the request.
  const auto result = reinterpret_cast<INT_PTR>(
      ShellExecuteA(GetActiveWindow(), "open", target.c_str(), nullptr, nullptr, static_cast<int>(show)));
  return result > 32;
}

}  // namespace kx
