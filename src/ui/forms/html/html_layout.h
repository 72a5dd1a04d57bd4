#pragma once
// Lays a parsed page out for a view width: text flows into lines that wrap between words, tables
// size their columns from their content (the way a browser sizes an automatic table), and the
// result is a display list. Work is linear in the page: every cell's content is measured once for
// its column widths and laid out once.

#include <string>

#include "ui/forms/html/display_list.h"
#include "ui/forms/html/html_document.h"
#include "ui/forms/html/text_measure.h"

namespace kx::html {

struct LayoutOptions {
  int width = 400;  // the view's width in pixels
  std::string face = "Arial";
};

DisplayList LayOut(const Document& document, const TextMeasurer& measurer, const LayoutOptions& options);

}  // namespace kx::html
