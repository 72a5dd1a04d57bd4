/*
 * Gives a frame its own child window. Each of its messages goes to the view's HandleContainer with
 * this frame as the container, so the frame paints and routes input for the controls inside it the
 * same way the form's window does. PaintBackground supplies what lies behind them.
 */
#include "ui/forms/win32/frame_control_win.h"

#include "ui/forms/win32/form_window_win.h"

namespace kx {

void FrameControl::Create(HWND parent) {
  // The control is adopted, and its reports routed to it, only when its window was actually made.
  if (HWND hwnd = CreateSurface(parent, frame_.Bounds(), 0, WS_CHILD | WS_CLIPCHILDREN | WS_CLIPSIBLINGS, *this)) {
    Adopt(hwnd);
  }
}

LRESULT FrameControl::Handle(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
  return view_.HandleContainer(&frame_, hwnd, msg, wp, lp,
                               [this](HDC dc, const RECT& client) { PaintBackground(dc, client); });
}

// The back colour is filled, then the picture, then an etched border dropped 6 pixels so the
// caption line crosses its top edge. The caption is drawn opaque in the back colour from x = 8,
// padded with spaces, so the border is cleared behind the text, and the old font is restored
// afterwards.
void FrameControl::PaintBackground(HDC dc, const RECT& client) {
  GdiCache& gdi = view_.Gdi();
  FillRect(dc, &client, gdi.BrushOf(frame_.BackColour()));
  if (!frame_.Picture().empty()) {
    const PictureBitmap picture = gdi.PictureOf(frame_.Picture());
    DrawPicture(dc, picture, RECT{0, 0, picture.size.cx, picture.size.cy});
  }
  if (!frame_.Border()) return;
  RECT edge = client;
  edge.top += 6;
  DrawEdge(dc, &edge, EDGE_ETCHED, BF_RECT);
  if (frame_.Caption().empty()) return;
  HGDIOBJ old = SelectObject(dc, gdi.FontOf(Font{}));
  SetBkColor(dc, ToColorRef(frame_.BackColour()));
  SetBkMode(dc, OPAQUE);
  SetTextColor(dc, ToColorRef(kDefaultTextColour));
  RECT text{8, 0, client.right - 8, 14};
  DrawTextA(dc, (" " + frame_.Caption() + " ").c_str(), -1, &text, DT_LEFT | DT_SINGLELINE | DT_HIDEPREFIX);
  SelectObject(dc, old);
}

}  // namespace kx
