#pragma once
// A page as an HTML view holds it: the page text, its document after the page's script has run,
// the display list for the view's width, and the vertical scroll position. Both window backends
// keep one; the Win32 one paints its display list, tests read it.

#include <string>

#include "ui/forms/html/display_list.h"
#include "ui/forms/html/html_document.h"
#include "ui/forms/html/html_layout.h"
#include "ui/forms/html/text_measure.h"

namespace kx::html {

class HtmlPage {
 public:
  // The measurer must outlive the page.
  explicit HtmlPage(const TextMeasurer& measurer, std::string face = "Arial");

  // Replaces the document: parses, runs the page's script, lays out, and scrolls where the script
  // asks (never past the end), or to the top.
  void SetPage(std::string text);
  // The view's client size; lays the page out again when the width changes.
  void Resize(int width, int height);
  // Scrolls, kept within 0 .. MaxScroll().
  void ScrollTo(int y);

  const std::string& text() const { return text_; }
  const Document& document() const { return document_; }
  const DisplayList& display_list() const { return display_list_; }
  int scroll_y() const { return scroll_y_; }
  int view_width() const { return width_; }
  int view_height() const { return height_; }
  int MaxScroll() const;

 private:
  void LayOutPage();

  const TextMeasurer& measurer_;
  std::string face_;
  std::string text_;
  Document document_;
  DisplayList display_list_;
  int width_ = 400;
  int height_ = 300;
  int scroll_y_ = 0;
};

}  // namespace kx::html
