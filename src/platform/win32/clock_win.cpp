/*
 * Win32Clock answers from the local wall time and from the system's millisecond tick count, and it
 * sleeps the calling thread; Win32CommandLine returns the process's raw command line.
 */
#include <windows.h>

#include "platform/win32/win32_platform.h"

namespace kx {

TimeOfDay Win32Clock::Now() const {
  SYSTEMTIME t{};
  GetLocalTime(&t);
  // Milliseconds are dropped; only hours, minutes and seconds are kept.
  return {t.wHour, t.wMinute, t.wSecond};
}

std::int64_t Win32Clock::TickMs() const { return static_cast<std::int64_t>(GetTickCount64()); }

void Win32Clock::Sleep(std::chrono::milliseconds duration) { ::Sleep(static_cast<DWORD>(duration.count())); }

std::string Win32CommandLine() {
  const char* line = GetCommandLineA();
  return line ? std::string(line) : std::string();
}

}  // namespace kx
