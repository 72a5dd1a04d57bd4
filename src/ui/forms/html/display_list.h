#pragma once
// What a laid-out page shows, in page coordinates (pixels, origin at the page's top left): text
// runs, filled rectangles and 3-D frames, in painting order. A painter draws it; tests read it.

#include <string>
#include <vector>

#include "ui/forms/html/html_color.h"
#include "ui/forms/html/text_measure.h"

namespace kx::html {

struct Rect {
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;
  int right() const { return x + width; }
  int bottom() const { return y + height; }
  friend bool operator==(const Rect&, const Rect&) = default;
};

enum class ItemKind { kText, kFill, kFrame };

struct DisplayItem {
  ItemKind kind = ItemKind::kText;
  Rect rect;           // text: the run's box; fill: the area; frame: the outer edge
  Color color;         // text colour, fill colour, or the frame's top and left edges
  Color shadow;        // frame: its bottom and right edges
  int line_width = 1;  // frame
  int baseline = 0;    // text: where the glyphs sit
  FontKey font;        // text
  std::string text;    // text, single-byte; 0xA0 is a no-break space
};

struct DisplayList {
  Color background = kWhite;
  int width = 0;     // the width laid out for
  int height = 0;    // the page's full height, margins included
  std::string face;  // the typeface of every text run
  std::vector<DisplayItem> items;
};

}  // namespace kx::html
