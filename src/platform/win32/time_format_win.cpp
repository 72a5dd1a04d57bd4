#include "platform/win32/time_format_win.h"

#include <windows.h>

namespace kx {

std::string Win32TimeFormat::Format(const TimeOfDay& time) const {
  SYSTEMTIME t{};
  t.wYear = 2000;
  t.wMonth = 1;
  t.wDay = 1;
  t.wHour = static_cast<WORD>(time.hour);
  t.wMinute = static_cast<WORD>(time.minute);
  t.wSecond = static_cast<WORD>(time.second);
  char text[80] = {};
  const int length = GetTimeFormatA(LOCALE_USER_DEFAULT, 0, &t, nullptr, text, static_cast<int>(sizeof text));
  if (length <= 1) {
    // Only a broken locale gets here; a plain 24-hour time still tells the user when it happened.
    char fallback[16];
    wsprintfA(fallback, "%02d:%02d:%02d", time.hour, time.minute, time.second);
    return fallback;
  }
  return std::string(text, static_cast<std::size_t>(length - 1));
}

}  // namespace kx
