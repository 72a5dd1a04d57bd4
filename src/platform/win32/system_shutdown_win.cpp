#include <windows.h>

#include "platform/win32/system_platform_win.h"
#include "platform/win32/unique_handle_win.h"

namespace kx {

bool Win32SystemShutdown::EnableShutdownPrivilege() {
  const HANDLE process = GetCurrentProcess();
  if (process == nullptr) return false;
  win32::UniqueKernelHandle token;
  if (!OpenProcessToken(process, TOKEN_ADJUST_PRIVILEGES | TOKEN_QUERY, token.out())) return false;
  LUID shutdown{};
  if (!LookupPrivilegeValueA(nullptr, "SeShutdownPrivilege", &shutdown)) return false;
  TOKEN_PRIVILEGES wanted{};
  wanted.PrivilegeCount = 1;
  wanted.Privileges[0].Luid = shutdown;
  wanted.Privileges[0].Attributes = SE_PRIVILEGE_ENABLED;
  SetLastError(ERROR_SUCCESS);
  if (!AdjustTokenPrivileges(token.get(), FALSE, &wanted, 0, nullptr, nullptr)) return false;
  // A user who does not hold the privilege still gets a successful call, with this last error;
  // the restart would then be refused without a word.
  return GetLastError() != ERROR_NOT_ALL_ASSIGNED;
}

bool Win32SystemShutdown::ForceRestart() {
  return ExitWindowsEx(EWX_REBOOT | EWX_FORCE, 0) != 0;
}

}  // namespace kx
