/*
 * Reads the computer's NetBIOS name into a buffer of the maximum length plus its NUL; returns
 * nullopt when the call fails.
 */
#include <windows.h>

#include <cstring>

#include "platform/win32/system_platform_win.h"

namespace kx {

std::optional<std::string> Win32ComputerName::Read() const {
  char name[MAX_COMPUTERNAME_LENGTH + 1] = {};
  DWORD size = sizeof name;
  if (!GetComputerNameA(name, &size)) return std::nullopt;
  return std::string(name, strnlen(name, sizeof name));
}

}  // namespace kx
