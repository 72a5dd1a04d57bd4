/*
 * Builds window regions as lists of rectangle parts with corner ellipses, which the Form takes as
 * its shape. The Apply helpers read the form's pixel size at the moment of the call, so the region
 * matches that size.
 */
#include "ui/chrome/regions.h"

#include <cmath>

namespace kx {

Region RoundRegion(int width, int height, int ellipse_width, int ellipse_height) {
  return Region{{RegionPart{{0, 0, width, height}, ellipse_width, ellipse_height}}};
}

Region BottomRoundRegion(int width, int height, int ellipse_width, int ellipse_height) {
  // nearbyint rounds halves to even in the default rounding mode.
  const int middle = static_cast<int>(std::nearbyint(height / 2.0));
  // Example: height 121 with an ellipse height of 25 gives a middle of 60 (60.5 rounds to even)
  // and a square_bottom of 86 (85.5 rounds to even).
  const int square_bottom = static_cast<int>(std::nearbyint(height / 2.0 + ellipse_height));
  return Region{{RegionPart{{0, 0, width, square_bottom}, 0, 0},
                 RegionPart{{0, middle, width, height}, ellipse_width, ellipse_height}}};
}

void ApplyRoundRegion(Form& form, int ellipse_width, int ellipse_height) {
  form.SetRegion(RoundRegion(form.Width(), form.Height(), ellipse_width, ellipse_height));
}

void ApplyBottomRoundRegion(Form& form, int ellipse_width, int ellipse_height) {
  form.SetRegion(BottomRoundRegion(form.Width(), form.Height(), ellipse_width, ellipse_height));
}

}  // namespace kx
