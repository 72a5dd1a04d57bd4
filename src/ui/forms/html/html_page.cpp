/*
 * Keeps the parsed document, its display list and the scroll position in step: new text or a new
 * width lays the page out again, and each change clamps the scroll again.
 */
#include "ui/forms/html/html_page.h"

#include <algorithm>

#include "ui/forms/html/html_parser.h"
#include "ui/forms/html/html_script.h"

namespace kx::html {

HtmlPage::HtmlPage(const TextMeasurer& measurer, std::string face) : measurer_(measurer), face_(std::move(face)) {
  LayOutPage();
}

void HtmlPage::SetPage(std::string text) {
  text_ = std::move(text);
  document_ = ParseHtml(text_);
  // Scripts run before layout, since they change the document.
  RunPageScripts(document_);
  LayOutPage();
  scroll_y_ = 0;
  if (const auto y = document_.scroll_request()) ScrollTo(*y);
}

void HtmlPage::Resize(int width, int height) {
  width = std::max(width, 0);
  height = std::max(height, 0);
  const bool relayout = width != width_;
  width_ = width;
  height_ = height;
  if (relayout) LayOutPage();
  // The height alters MaxScroll, so the scroll is clamped again.
  ScrollTo(scroll_y_);
}

int HtmlPage::MaxScroll() const {
  return std::max(0, display_list_.height - height_);
}

void HtmlPage::ScrollTo(int y) {
  scroll_y_ = std::clamp(y, 0, MaxScroll());
}

void HtmlPage::LayOutPage() {
  display_list_ = LayOut(document_, measurer_, LayoutOptions{width_, face_});
}

}  // namespace kx::html
