#pragma once
// Positions down the page. A damaged page can ask for a million pixels thousands of times over;
// the page stops growing at kMaxPageY, so that a box's top plus its height always stays an int.

#include <algorithm>

namespace kx::html {

inline constexpr int kMaxPageY = 1 << 29;

// `y` moved down by `by`, stopping at kMaxPageY; never up, so what comes later in the page is
// never placed above what came before.
inline int MovedDown(int y, long long by) {
  return static_cast<int>(std::max<long long>(y, std::min<long long>(y + by, kMaxPageY)));
}

}  // namespace kx::html
