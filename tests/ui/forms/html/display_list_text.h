/*
 * Turns a display list into readable text for test failure messages: a heading line with the page
 * size and background, then one indented line per item giving its kind, box, font or line width,
 * colours and text. Colours print as hex, and no-break spaces are shown as underscores so they can
 * be seen.
 */
#pragma once
// A display list as readable lines, for test failure messages and for looking at a layout.

#include <sstream>
#include <string>

#include "ui/forms/html/display_list.h"

namespace kx::html::test {

inline std::string ColorText(const Color& c) {
  // Seven characters plus the terminating null fill the eight bytes exactly, so kRed {255, 0, 0}
  // prints as #FF0000.
  char text[8];
  std::snprintf(text, sizeof text, "#%02X%02X%02X", c.r, c.g, c.b);
  return text;
}

inline std::string Describe(const DisplayItem& item) {
  std::ostringstream out;
  const Rect& r = item.rect;
  switch (item.kind) {
    case ItemKind::kText: {
      std::string text = item.text;
      for (char& c : text) {
        // A no-break space byte (0xA0) becomes '_' so it shows in the printout: a time cell's
        // "3:07:45 PM\xA0" prints as "3:07:45 PM_".
        if (c == '\xA0') c = '_';
      }
      out << "text " << r.x << "," << r.y << " " << r.width << "x" << r.height << " base " << item.baseline << " "
          << item.font.size_px << (item.font.bold ? "b" : "") << " " << ColorText(item.color) << " '" << text << "'";
      break;
    }
    case ItemKind::kFill:
      out << "fill " << r.x << "," << r.y << " " << r.width << "x" << r.height << " " << ColorText(item.color);
      break;
    case ItemKind::kFrame:
      out << "frame " << r.x << "," << r.y << " " << r.width << "x" << r.height << " w" << item.line_width << " "
          << ColorText(item.color) << "/" << ColorText(item.shadow);
      break;
  }
  return out.str();
}

inline std::string Describe(const DisplayList& list) {
  std::ostringstream out;
  out << "page " << list.width << "x" << list.height << " bg " << ColorText(list.background) << "\n";
  for (const auto& item : list.items) out << "  " << Describe(item) << "\n";
  return out.str();
}

}  // namespace kx::html::test
