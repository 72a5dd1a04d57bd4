#pragma once
// Runs a real event loop until a condition holds, bounded in time so that a fault fails the test
// instead of hanging it.

#include <chrono>
#include <functional>

#include "platform/event_loop.h"

namespace kx::test {

inline bool RunUntilOrTimeout(EventLoop& loop, const std::function<bool()>& done,
                              std::chrono::milliseconds timeout = std::chrono::seconds(10)) {
  bool timed_out = false;
  const TimerId guard = loop.StartTimer(timeout, [&timed_out] { timed_out = true; });
  loop.RunUntil([&] { return timed_out || done(); });
  loop.StopTimer(guard);
  return done();
}

// Lets the loop run for a while (for "nothing more arrives" checks).
inline void RunFor(EventLoop& loop, std::chrono::milliseconds duration) {
  bool over = false;
  const TimerId guard = loop.StartTimer(duration, [&over] { over = true; });
  loop.RunUntil([&over] { return over; });
  loop.StopTimer(guard);
}

}  // namespace kx::test
