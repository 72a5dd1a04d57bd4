#pragma once
// The time of day and blocking pauses. Tests give a virtual clock so that a pause costs nothing.

#include <chrono>
#include <cstdint>

namespace kx {

// Local wall-clock time, as the user's clock shows it.
struct TimeOfDay {
  int hour = 0;
  int minute = 0;
  int second = 0;
};

class Clock {
 public:
  virtual ~Clock() = default;
  virtual TimeOfDay Now() const = 0;
  // Milliseconds from an arbitrary fixed origin; only differences mean anything.
  virtual std::int64_t TickMs() const = 0;
  // Blocks the calling thread (the program's one thread) for the given time.
  virtual void Sleep(std::chrono::milliseconds duration) = 0;
};

inline int SecondsSinceMidnight(const TimeOfDay& t) { return t.hour * 3600 + t.minute * 60 + t.second; }

}  // namespace kx
