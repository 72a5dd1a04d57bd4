#include "platform/win32/number_format_win.h"

#include <windows.h>

namespace kx {

char Win32NumberFormat::DecimalSeparator() const {
  char text[8] = {};
  // The setting may hold up to three characters; the program's number texts take one.
  if (GetLocaleInfoA(LOCALE_USER_DEFAULT, LOCALE_SDECIMAL, text, static_cast<int>(sizeof text)) <= 1) return '.';
  return text[0];
}

}  // namespace kx
