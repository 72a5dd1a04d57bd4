/*
 * A form timer keeps at most one event-loop timer running. SetInterval and SetEnabled record the
 * new state and call Sync, which starts or stops the loop timer so it runs only while the timer is
 * enabled, its form is loaded and its interval is positive.
 */
#include "ui/forms/timer.h"

#include "ui/forms/form.h"

namespace kx {

Timer::~Timer() {
  if (running_ != kNoTimer) form_.App().Loop().StopTimer(running_);
}

void Timer::SetInterval(int ms) {
  // An unchanged interval keeps the current count running.
  if (ms == interval_ms_) return;
  interval_ms_ = ms;
  // The old loop timer is stopped so that Sync starts a new one with the new interval, which
  // restarts the count.
  if (running_ != kNoTimer) {
    form_.App().Loop().StopTimer(running_);
    running_ = kNoTimer;
  }
  Sync();
}

void Timer::SetEnabled(bool enabled) {
  if (enabled == enabled_) return;
  enabled_ = enabled;
  Sync();
}

void Timer::Sync() {
  const bool wanted = enabled_ && form_.Loaded() && interval_ms_ > 0;
  if (!wanted && running_ != kNoTimer) {
    form_.App().Loop().StopTimer(running_);
    running_ = kNoTimer;
  } else if (wanted && running_ == kNoTimer) {
    // The loop timer's callback hands each tick to the form's FireTick; the destructor stops the
    // loop timer.
    running_ =
        form_.App().Loop().StartTimer(std::chrono::milliseconds(interval_ms_), [this] { form_.FireTick(*this); });
  }
}

}  // namespace kx
