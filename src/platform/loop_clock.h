#pragma once
// The clock the program's windows see. Its pauses are the event loop's (so the windows keep
// painting) and its millisecond count is the loop's clock, the one timers run on; the time of day
// comes from the system's clock in the program, and follows the loop's clock from a given start in
// tests, where that clock is virtual.

#include "platform/clock.h"
#include "platform/event_loop.h"

namespace kx {

class LoopClock final : public Clock {
 public:
  LoopClock(EventLoop& loop, const Clock& wall) : loop_(loop), wall_(&wall) {}
  LoopClock(EventLoop& loop, TimeOfDay start) : loop_(loop), start_(start), start_ms_(loop.NowMs()) {}

  TimeOfDay Now() const override {
    if (wall_ != nullptr) return wall_->Now();
    const std::int64_t seconds = SecondsSinceMidnight(start_) + (loop_.NowMs() - start_ms_) / 1000;
    const int of_day = static_cast<int>(seconds % 86400);
    return {of_day / 3600, of_day / 60 % 60, of_day % 60};
  }
  std::int64_t TickMs() const override { return loop_.NowMs(); }
  void Sleep(std::chrono::milliseconds duration) override { loop_.Pause(duration); }

 private:
  EventLoop& loop_;
  const Clock* wall_ = nullptr;
  TimeOfDay start_;
  std::int64_t start_ms_ = 0;
};

}  // namespace kx
