#pragma once
// Numbers as the user's regional settings write them.

namespace kx {

class NumberFormat {
 public:
  virtual ~NumberFormat() = default;
  // The character between the whole part and the decimals ("." or "," and the like).
  virtual char DecimalSeparator() const = 0;
};

}  // namespace kx
