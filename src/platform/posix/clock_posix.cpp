/*
 * Supplies the POSIX clock: local time of day, a steady millisecond count that ignores wall-clock
 * changes, and sleeps that block the calling thread.
 */
#include <ctime>
#include <thread>

#include "platform/posix/posix_platform.h"

namespace kx {

TimeOfDay PosixClock::Now() const {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  return {local.tm_hour, local.tm_min, local.tm_sec};
}

std::int64_t PosixClock::TickMs() const {
  // Only differences between counts mean anything, since the steady clock's epoch is unspecified.
  return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

void PosixClock::Sleep(std::chrono::milliseconds duration) { std::this_thread::sleep_for(duration); }

}  // namespace kx
