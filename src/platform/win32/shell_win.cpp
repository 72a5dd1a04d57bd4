/*
 * Opens a target with its registered handler through ShellExecuteA, loaded from shell32 on first
 * use; false when the function is missing or the request is refused.
 */
#include <windows.h>

#include <shellapi.h>

#include "platform/win32/system_library_win.h"
#include "platform/win32/system_platform_win.h"

namespace kx {

bool Win32Shell::Open(const std::string& target, WindowShow show) {
  const auto shell_execute = win32::SystemFunction<decltype(ShellExecuteA)>("shell32.dll", "ShellExecuteA");
  if (shell_execute == nullptr) return false;
  // Values above 32 mean the system took the request.
  const auto result = reinterpret_cast<INT_PTR>(
      shell_execute(GetActiveWindow(), "open", target.c_str(), nullptr, nullptr, static_cast<int>(show)));
  return result > 32;
}

}  // namespace kx
