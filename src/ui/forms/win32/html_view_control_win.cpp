/*
 * Handles an HTML view's window messages by turning them into changes on the HtmlView model. The
 * scroll bar, the wheel and the keys call SetScrollTop; clicks take the focus and clear the
 * selection; keys go through the form's InputKeyDown before scrolling. Paint brings page_ in line
 * with the model's text and scroll position, draws it, then writes the page's position back to the
 * model and sizes the scroll bar. seen_scroll_top_ lets Paint tell a scroll request in the model
 * apart from the page's own position.
 */
#include "ui/forms/win32/html_view_control_win.h"

#include <windowsx.h>

#include <algorithm>

#include "ui/forms/win32/form_window_win.h"
#include "ui/forms/win32/gdi_objects_win.h"

namespace kx {
namespace {

// One line's scroll step, used by the arrow keys, the scroll bar's line buttons and the wheel.
constexpr int kLinePixels = 16;

UINT WheelLines() {
  UINT lines = 3;
  // If the query fails, lines keeps the default of 3.
  SystemParametersInfoA(SPI_GETWHEELSCROLLLINES, 0, &lines, 0);
  return lines;
}

// The whole page under a veil of the system's selection colour: the text stays readable.
void PaintSelected(HDC dc, int width, int height) {
  // A 1×1 canvas holds the highlight colour. AlphaBlend stretches it over the page at constant
  // alpha 96 of 255, about 38 %.
  OffscreenCanvas colour(dc, 1, 1);
  SetPixel(colour.Dc(), 0, 0, GetSysColor(COLOR_HIGHLIGHT));
  const BLENDFUNCTION blend{AC_SRC_OVER, 0, 96, 0};
  AlphaBlend(dc, 0, 0, width, height, colour.Dc(), 0, 0, 1, 1, blend);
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
  Form* form = view_.GetForm();
  switch (msg) {
    case WM_ERASEBKGND: return 1;  // painted whole, off screen
    case WM_PAINT: Paint(); return 0;
    case WM_VSCROLL: Scroll(wp); return 0;
    case WM_MOUSEWHEEL: Wheel(GET_WHEEL_DELTA_WPARAM(wp)); return 0;
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN:
      // While InputSetAside is true, clicks are swallowed and do not take the focus.
      if (InputSetAside()) return 0;
      if (GetFocus() != hwnd) ::SetFocus(hwnd);
      if (msg == WM_LBUTTONDOWN) html_.SetAllSelected(false);  // a click in a page ends its selection
      return 0;
    case WM_SETFOCUS:
      if (form != nullptr) form->InputFocus(&model_);
      return 0;
    case WM_KEYDOWN:
      if (InputSetAside() || form == nullptr) return 0;
      // When the form's rules return false, the key is consumed before any scrolling.
      if (!form->InputKeyDown(&model_, static_cast<int>(wp), KeyShiftState())) return 0;
      if (ScrollKey(wp)) return 0;
      return DefWindowProcA(hwnd, msg, wp, lp);  // the menu key comes back as WM_CONTEXTMENU
    case WM_CHAR: return 0;                      // nothing to type into
    case WM_CONTEXTMENU:
      if (!InputSetAside()) ShowMenu(lp);
      return 0;
    // Asks the dialog manager to deliver arrows and characters here rather than using them to move
    // between controls.
    case WM_GETDLGCODE: return DLGC_WANTARROWS | DLGC_WANTCHARS;
    default: return DefWindowProcA(hwnd, msg, wp, lp);
  }
}

bool HtmlViewControl::ScrollKey(WPARAM key) {
  switch (key) {
    case VK_UP: Scroll(SB_LINEUP); return true;
    case VK_DOWN: Scroll(SB_LINEDOWN); return true;
    case VK_PRIOR: Scroll(SB_PAGEUP); return true;
    case VK_NEXT: Scroll(SB_PAGEDOWN); return true;
    case VK_HOME: Scroll(SB_TOP); return true;
    case VK_END: Scroll(SB_BOTTOM); return true;
    default: return false;
  }
}

void HtmlViewControl::ShowMenu(LPARAM at) {
  const auto& items = html_.MenuItems();
  Form* form = view_.GetForm();
  if (items.empty() || form == nullptr) return;
  POINT point{GET_X_LPARAM(at), GET_Y_LPARAM(at)};
  // A WM_CONTEXTMENU from the keyboard carries -1 instead of a position. The menu then opens at
  // client point (4, 4), converted to screen coordinates.
  if (at == -1) {  // from the keyboard: at the view's corner
    point = {4, 4};
    ClientToScreen(hwnd_, &point);
  }
  struct MenuDestroyer {
    HMENU menu;
    ~MenuDestroyer() { DestroyMenu(menu); }
  } menu{CreatePopupMenu()};
  if (menu.menu == nullptr) return;
  for (std::size_t i = 0; i < items.size(); ++i) {
    // Command IDs start at 1 because TrackPopupMenu with TPM_RETURNCMD returns 0 when the menu is
    // dismissed. Item i gets i + 1, and chosen - 1 maps it back.
    AppendMenuA(menu.menu, MF_STRING, static_cast<UINT_PTR>(i + 1), items[i].c_str());
  }
  const int chosen = static_cast<int>(
      TrackPopupMenu(menu.menu, TPM_RETURNCMD | TPM_RIGHTBUTTON | TPM_NONOTIFY, point.x, point.y, 0, hwnd_, nullptr));
  // The form may have gone while the menu was up.
  if (chosen > 0 && view_.GetForm() != nullptr) view_.GetForm()->InputMenuCommand(model_, chosen - 1);
}

void HtmlViewControl::Paint() {
  PAINTSTRUCT ps;
  HDC dc = BeginPaint(hwnd_, &ps);
  RECT client;
  GetClientRect(hwnd_, &client);
  page_.Resize(client.right, client.bottom);
  // A model position that differs from the one recorded after the last paint means something asked
  // to move the view. Otherwise the page keeps its own position.
  const bool scroll_asked = html_.ScrollTop() != seen_scroll_top_;
  if (page_.text() != html_.Page()) page_.SetPage(html_.Page());
  if (scroll_asked) page_.ScrollTo(html_.ScrollTop());
  // The selected look paints without the shared buffer, into its own canvas, so the veil is added
  // before the single copy to the screen.
  if (html_.AllSelected()) {
    OffscreenCanvas canvas(dc, client.right, client.bottom);
    html::PaintDisplayList(canvas.Dc(), client, page_.display_list(), page_.scroll_y(), fonts_);
    PaintSelected(canvas.Dc(), client.right, client.bottom);
    BitBlt(dc, 0, 0, client.right, client.bottom, canvas.Dc(), 0, 0, SRCCOPY);
  } else {
    html::PaintDisplayListBuffered(dc, client, page_.display_list(), page_.scroll_y(), fonts_);
  }
  EndPaint(hwnd_, &ps);
  // Recorded so that the next paint sees no request unless something changes the model's position
  // after this point.
  seen_scroll_top_ = page_.scroll_y();
  // Outside the paint: showing or hiding the bar resizes the client and paints again.
  UpdateScrollBar();
  // The model takes whatever position the page made of the request, for example of kScrollEnd.
  html_.SetScrollTop(page_.scroll_y());
}

void HtmlViewControl::UpdateScrollBar() {
  if (!html_.ScrollBars()) return;
  SCROLLINFO info{};
  info.cbSize = sizeof info;
  info.fMask = SIF_RANGE | SIF_PAGE | SIF_POS;
  info.nMin = 0;
  // For a 1000 px page in a 300 px view, nMax is 999 and nPage is 300, so the thumb moves over
  // positions 0 to 700.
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
  // A page step is at least one line, even when nPage is still 0.
  const int page = static_cast<int>(std::max<UINT>(info.nPage, kLinePixels));
  int top = html_.ScrollTop();
  switch (LOWORD(request)) {
    case SB_LINEUP: top -= kLinePixels; break;
    case SB_LINEDOWN: top += kLinePixels; break;
    case SB_PAGEUP: top -= page; break;
    case SB_PAGEDOWN: top += page; break;
    case SB_THUMBTRACK:
    // nTrackPos gives the thumb's full 32-bit position, where the message's high word would hold
    // only 16 bits.
    case SB_THUMBPOSITION: top = info.nTrackPos; break;
    case SB_TOP: top = 0; break;
    case SB_BOTTOM: top = HtmlView::kScrollEnd; break;
    default: return;
  }
  // Only the model changes here; Paint applies the change because it now differs from
  // seen_scroll_top_.
  html_.SetScrollTop(top);
}

// As many lines per notch as the user's setting asks (a page when it says so); a finer wheel's
// smaller deltas move in proportion.
void HtmlViewControl::Wheel(int delta) {
  const UINT lines = WheelLines();
  const int notch =
      lines == WHEEL_PAGESCROLL ? std::max(page_.view_height(), kLinePixels) : static_cast<int>(lines) * kLinePixels;
  // With 3 lines, one notch (delta 120) moves 3 × 16 = 48 px up. A finer wheel's delta of 40 moves
  // 40 × 48 / 120 = 16 px.
  html_.SetScrollTop(html_.ScrollTop() - delta * notch / WHEEL_DELTA);
}

}  // namespace kx
