#pragma once
// A form's timer (`tmExpand`, `tmCTest`): an interval and an enabled flag. It ticks through the
// application's event loop while its form is loaded and it is enabled; a tick is never re-entered.

#include <chrono>
#include <memory>
#include <string>

#include "platform/event_loop.h"

namespace kx {

class Form;

class Timer {
 public:
  Timer(Form& form, std::string name, int interval_ms)
      : form_(form), name_(std::move(name)), interval_ms_(interval_ms) {}
  ~Timer();
  Timer(const Timer&) = delete;
  Timer& operator=(const Timer&) = delete;

  const std::string& Name() const { return name_; }
  int Interval() const { return interval_ms_; }
  // A new interval restarts the count, as the system's timers do.
  void SetInterval(int ms);
  bool Enabled() const { return enabled_; }
  // Enabling an enabled timer changes nothing; disabling and enabling again restarts the count.
  void SetEnabled(bool enabled);

 private:
  friend class Form;
  void Sync();  // starts or stops the loop's timer to match the state
  Form& form_;
  std::string name_;
  int interval_ms_;
  bool enabled_ = false;
  TimerId running_ = kNoTimer;
  // Set while a tick runs. Held here, not by the loop: a timer switched off and on inside its own
  // tick gets a new loop timer, whose ticks must still wait for this one to return.
  bool ticking_ = false;
  // A tick may destroy its own form (and so this timer): the tick's end checks this first.
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace kx
