#pragma once
// Connects the toolkit's HTML views to the HTML engine: one laid-out page per view, measured and
// painted with GDI. The backend calls Paint from the view's WM_PAINT (see Win32Backend's
// HtmlPainter hook).

#include <cstdint>
#include <memory>
#include <unordered_map>

#include "ui/forms/controls.h"
#include "ui/forms/html/html_page.h"
#include "ui/forms/win32/html_paint_win.h"
#include "ui/forms/win32/win32_backend.h"

namespace kx {

class HtmlViewPainter {
 public:
  HtmlViewPainter();
  HtmlViewPainter(const HtmlViewPainter&) = delete;
  HtmlViewPainter& operator=(const HtmlViewPainter&) = delete;

  HtmlExtent Paint(std::uintptr_t dc, const Rect& area, const HtmlView& view);

 private:
  struct ViewPage {
    std::unique_ptr<html::HtmlPage> page;
    int seen_scroll_top = 0;  // the view's scroll position after the last paint
  };

  html::GdiFontCache fonts_;
  html::GdiTextMeasurer measurer_;
  std::unordered_map<const HtmlView*, ViewPage> pages_;
};

}  // namespace kx
