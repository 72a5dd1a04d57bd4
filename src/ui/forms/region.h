#pragma once
// A window's visible shape: the union of rectangles, each optionally with rounded corners.
// An empty region means the plain window rectangle.

#include <vector>

#include "ui/forms/geometry.h"

namespace kx {

struct RegionPart {
  Rect rect;
  int ellipse_width = 0;  // 0: square corners
  int ellipse_height = 0;
  friend bool operator==(const RegionPart&, const RegionPart&) = default;
};

struct Region {
  std::vector<RegionPart> parts;
  bool Empty() const { return parts.empty(); }
  friend bool operator==(const Region&, const Region&) = default;
};

}  // namespace kx
