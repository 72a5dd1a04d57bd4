#pragma once
// The user's regional time format, as the system's own clock shows it.

#include "platform/time_format.h"

namespace kx {

class Win32TimeFormat final : public TimeFormat {
 public:
  std::string Format(const TimeOfDay& time) const override;
};

}  // namespace kx
