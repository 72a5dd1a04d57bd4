#pragma once
// A decimal separator of the test's choosing; "." unless it says otherwise.

#include "platform/number_format.h"

namespace kx::test {

class FakeNumberFormat : public NumberFormat {
 public:
  char DecimalSeparator() const override { return separator; }
  char separator = '.';
};

}  // namespace kx::test
