#include "ui/forms/win32/html_view_control_win.h"

#include <windowsx.h>

#include <algorithm>

#include "ui/forms/win32/form_window_win.h"

namespace kx {
namespace {

constexpr int kLinePixels = 16;

UINT WheelLines() {
  UINT lines = 3;
  SystemParametersInfoA(SPI_GETWHEELSCROLLLINES, 0, &lines, 0);
  return lines;
}

}  // namespace

HtmlViewControl::HtmlViewControl(Win32FormView& view, HtmlView& html)
    : Win32Control(view, html), html_(html), fonts_("Arial"), measurer_(fonts_), page_(measurer_) {}

void HtmlViewControl::Create(HWND parent) {
  const DWORD style = WS_CHILD | (html_.ScrollBars() ? WS_VSCROLL : 0);
  if (HWND hwnd = CreateSurface(parent, html_.Bounds(), WS_EX_CLIENTEDGE, style, *this)) Adopt(hwnd);
}

void HtmlViewControl::Update(ControlChange change) {
  if (change == ControlChange::kLook) ShowScrollBar(hwnd_, SB_VERT, html_.ScrollBars());
}

LRESULT HtmlViewControl::Handle(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
  switch (msg) {
    case WM_ERASEBKGND: return 1;  // painted whole, off screen
    case WM_PAINT: Paint(); return 0;
    case WM_VSCROLL: Scroll(wp); return 0;
    case WM_MOUSEWHEEL: Wheel(GET_WHEEL_DELTA_WPARAM(wp)); return 0;
    default: return DefWindowProcA(hwnd, msg, wp, lp);
  }
}

void HtmlViewControl::Paint() {
  PAINTSTRUCT ps;
  HDC dc = BeginPaint(hwnd_, &ps);
  RECT client;
  GetClientRect(hwnd_, &client);
  page_.Resize(client.right, client.bottom);
  const bool scroll_asked = html_.ScrollTop() != seen_scroll_top_;
  if (page_.text() != html_.Page()) page_.SetPage(html_.Page());
  if (scroll_asked) page_.ScrollTo(html_.ScrollTop());
  html::PaintDisplayListBuffered(dc, client, page_.display_list(), page_.scroll_y(), fonts_);
  EndPaint(hwnd_, &ps);
  seen_scroll_top_ = page_.scroll_y();
  // Outside the paint: showing or hiding the bar resizes the client and paints again.
  UpdateScrollBar();
  html_.SetScrollTop(page_.scroll_y());
}

void HtmlViewControl::UpdateScrollBar() {
  if (!html_.ScrollBars()) return;
  SCROLLINFO info{};
  info.cbSize = sizeof info;
  info.fMask = SIF_RANGE | SIF_PAGE | SIF_POS;
  info.nMin = 0;
  info.nMax = std::max(0, page_.display_list().height - 1);
  info.nPage = static_cast<UINT>(std::max(0, page_.view_height()));
  info.nPos = page_.scroll_y();
  SetScrollInfo(hwnd_, SB_VERT, &info, TRUE);
}

// The scroll bar's own requests: lines, pages, the thumb, the ends.
void HtmlViewControl::Scroll(WPARAM request) {
  SCROLLINFO info{};
  info.cbSize = sizeof info;
  info.fMask = SIF_ALL;
  GetScrollInfo(hwnd_, SB_VERT, &info);
  const int page = static_cast<int>(std::max<UINT>(info.nPage, kLinePixels));
  int top = html_.ScrollTop();
  switch (LOWORD(request)) {
    case SB_LINEUP: top -= kLinePixels; break;
    case SB_LINEDOWN: top += kLinePixels; break;
    case SB_PAGEUP: top -= page; break;
    case SB_PAGEDOWN: top += page; break;
    case SB_THUMBTRACK:
    case SB_THUMBPOSITION: top = info.nTrackPos; break;
    case SB_TOP: top = 0; break;
    case SB_BOTTOM: top = HtmlView::kScrollEnd; break;
    default: return;
  }
  html_.SetScrollTop(top);
}

// As many lines per notch as the user's setting asks (a page when it says so); a finer wheel's
// smaller deltas move in proportion.
void HtmlViewControl::Wheel(int delta) {
  const UINT lines = WheelLines();
  const int notch =
      lines == WHEEL_PAGESCROLL ? std::max(page_.view_height(), kLinePixels) : static_cast<int>(lines) * kLinePixels;
  html_.SetScrollTop(html_.ScrollTop() - delta * notch / WHEEL_DELTA);
}

}  // namespace kx
