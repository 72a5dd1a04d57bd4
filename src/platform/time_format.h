#pragma once
// The time of day as text in the user's own regional format ("3:07:45 PM", "15:07:45", ...).

#include <string>

#include "platform/clock.h"

namespace kx {

class TimeFormat {
 public:
  virtual ~TimeFormat() = default;
  virtual std::string Format(const TimeOfDay& time) const = 0;
};

}  // namespace kx
