/*
 * Shows a standard message box owned by the active window and returns the pressed button's result.
 */
#include <windows.h>

#include "platform/win32/win32_platform.h"

namespace kx {

int Win32MessageBoxes::Show(const std::string& text, const std::string& title, std::uint32_t flags) {
  return MessageBoxA(GetActiveWindow(), text.c_str(), title.c_str(), flags);
}

}  // namespace kx
