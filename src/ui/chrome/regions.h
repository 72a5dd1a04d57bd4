#pragma once
// The rounded shapes of the tool windows, built in pixels from the window's client size.

#include "ui/forms/form.h"
#include "ui/forms/region.h"

namespace kx {

// A rectangle of w x h with all four corners rounded by the ellipse.
Region RoundRegion(int width, int height, int ellipse_width, int ellipse_height);
// The same with only the bottom corners rounded: a square-cornered rectangle over the top half
// (down to h / 2 + ellipse height) united with the rounded rectangle from h / 2 down, both halves
// rounded to the nearest integer with halves to even. At h <= 2 x ellipse height no corner shows
// rounded.
Region BottomRoundRegion(int width, int height, int ellipse_width, int ellipse_height);

void ApplyRoundRegion(Form& form, int ellipse_width, int ellipse_height);
void ApplyBottomRoundRegion(Form& form, int ellipse_width, int ellipse_height);

}  // namespace kx
