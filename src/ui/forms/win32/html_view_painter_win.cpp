#include "ui/forms/win32/html_view_painter_win.h"

namespace kx {

HtmlViewPainter::HtmlViewPainter() : fonts_("Arial"), measurer_(fonts_) {}

HtmlExtent HtmlViewPainter::Paint(std::uintptr_t dc, const Rect& area, const HtmlView& view) {
  ViewPage& state = pages_[&view];
  if (!state.page) state.page = std::make_unique<html::HtmlPage>(measurer_);
  html::HtmlPage& page = *state.page;
  page.Resize(area.Width(), area.Height());
  // A new page scrolls where its own script says, unless the window asked for a place since the
  // last paint; the view then follows the page.
  const bool scroll_asked = view.ScrollTop() != state.seen_scroll_top;
  if (page.text() != view.Page()) page.SetPage(view.Page());
  if (scroll_asked) page.ScrollTo(view.ScrollTop());
  const RECT target{area.left, area.top, area.right, area.bottom};
  html::PaintDisplayList(reinterpret_cast<HDC>(dc), target, page.display_list(), page.scroll_y(), fonts_);
  state.seen_scroll_top = page.scroll_y();
  return {page.display_list().height, page.scroll_y()};
}

}  // namespace kx
