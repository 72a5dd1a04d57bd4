#pragma once
// The decimal separator of the user's regional settings.

#include "platform/number_format.h"

namespace kx {

class Win32NumberFormat final : public NumberFormat {
 public:
  char DecimalSeparator() const override;
};

}  // namespace kx
