#pragma once
// The HTML view: a window of ours that owns its page (the document laid out with GDI's own text
// widths, and the scroll position) and paints it. The page goes with the control.
//
// The page follows the model at each paint: a new page text is laid out and scrolls where the
// page's script says, unless the window asked for a place (HtmlView::SetScrollTop) since the last
// paint; the model then takes the page's position, and the scroll bar spans the page. The bar, the
// wheel and the arrow and page keys move the view through the model.
//
// A click gives the view the focus (its keys go through the form's rules first); the right button
// or the menu key opens the view's menu (HtmlView::MenuItems). A page shown all selected is
// painted under the system's selection colour.

#include "ui/forms/controls.h"
#include "ui/forms/html/html_page.h"
#include "ui/forms/win32/html_paint_win.h"
#include "ui/forms/win32/win32_control_win.h"

namespace kx {

class HtmlViewControl final : public Win32Control {
 public:
  HtmlViewControl(Win32FormView& view, HtmlView& html);
  void Create(HWND parent) override;
  LRESULT Handle(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) override;

  // The page as last painted.
  const html::HtmlPage& Page() const { return page_; }

 protected:
  void Update(ControlChange change) override;

 private:
  void Paint();
  void UpdateScrollBar();
  void Scroll(WPARAM request);
  void Wheel(int delta);
  // The arrow, page and Home/End keys; false for any other key.
  bool ScrollKey(WPARAM key);
  void ShowMenu(LPARAM at);

  HtmlView& html_;
  html::GdiFontCache fonts_;
  html::GdiTextMeasurer measurer_;
  html::HtmlPage page_;
  int seen_scroll_top_ = 0;  // the model's scroll position after the last paint
};

}  // namespace kx
