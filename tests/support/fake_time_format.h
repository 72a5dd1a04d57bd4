#pragma once
// The time format of a United States English desktop ("3:07:45 PM"), the one the tests expect.

#include <string>

#include "platform/time_format.h"

namespace kx::test {

class FakeTimeFormat : public TimeFormat {
 public:
  std::string Format(const TimeOfDay& time) const override {
    const int hour12 = time.hour % 12 == 0 ? 12 : time.hour % 12;
    std::string text = std::to_string(hour12) + ":" + TwoDigits(time.minute) + ":" + TwoDigits(time.second);
    return text + (time.hour < 12 ? " AM" : " PM");
  }

 private:
  static std::string TwoDigits(int n) { return std::string(1, static_cast<char>('0' + n / 10)) + char('0' + n % 10); }
};

}  // namespace kx::test
