/*
 * Paints labels, images, shapes and lines into the device context their container hands over, each
 * at its model's bounds or points in the container's coordinates. Each Paint that selects a font,
 * pen or brush puts the previous object back before returning.
 */
#include "ui/forms/win32/windowless_controls_win.h"

#include <algorithm>

#include "ui/forms/win32/form_window_win.h"

namespace kx {
namespace {

UINT TextFormat(const Label& label) {
  UINT format = DT_HIDEPREFIX;  // "&&" shows one ampersand, as the classic labels do
  // Left alignment applies to everything other than centre and right.
  format |= label.Align() == Alignment::kCentre ? DT_CENTER : label.Align() == Alignment::kRight ? DT_RIGHT : DT_LEFT;
  format |= label.WordWrap() ? DT_WORDBREAK : DT_SINGLELINE;
  return format;
}

}  // namespace

void LabelControl::Paint(HDC dc) {
  RECT r = ToRect(label_.Bounds());
  // A transparent label leaves what is already painted behind its text.
  if (!label_.Transparent()) FillRect(dc, &r, view_.Gdi().BrushOf(label_.BackColour()));
  HGDIOBJ old = SelectObject(dc, view_.Gdi().FontOf(label_.GetFont()));
  // Text is drawn without a background box, over the fill or whatever lies under the label.
  SetBkMode(dc, TRANSPARENT);
  SetTextColor(dc, ToColorRef(label_.ForeColour()));
  if (label_.MiddleAligned()) {
    // The lines' height as they wrap in this width, then the rest shared above and below.
    RECT lines = r;
    DrawTextA(dc, label_.Text().c_str(), -1, &lines, TextFormat(label_) | DT_CALCRECT);
    // Half the spare height goes above: a label 40 pixels high with 16 pixels of text starts 12
    // lower. Text taller than the label starts at its top.
    r.top += std::max(0L, ((r.bottom - r.top) - (lines.bottom - lines.top)) / 2);
  }
  DrawTextA(dc, label_.Text().c_str(), -1, &r, TextFormat(label_));
  SelectObject(dc, old);
}

void ImageControl::Paint(HDC dc) {
  DrawPicture(dc, view_.Gdi().PictureOf(image_.Picture()), ToRect(image_.Bounds()));
}

void ShapeControl::Paint(HDC dc) {
  const RECT r = ToRect(shape_.Bounds());
  GdiObject<HPEN> pen(CreatePen(PS_SOLID, shape_.BorderWidth(), ToColorRef(shape_.BorderColour())));
  HGDIOBJ old_pen = SelectObject(dc, pen.Get());
  HGDIOBJ old_brush =
      SelectObject(dc, shape_.FillColour() ? static_cast<HGDIOBJ>(view_.Gdi().BrushOf(*shape_.FillColour()))
                                           : GetStockObject(NULL_BRUSH));
  switch (shape_.Style()) {
    case ShapeKind::kRectangle: Rectangle(dc, r.left, r.top, r.right, r.bottom); break;
    case ShapeKind::kRoundedRectangle: RoundRect(dc, r.left, r.top, r.right, r.bottom, 12, 12); break;
    case ShapeKind::kOval: Ellipse(dc, r.left, r.top, r.right, r.bottom); break;
  }
  SelectObject(dc, old_brush);
  SelectObject(dc, old_pen);
}

void LineControl::Paint(HDC dc) {
  GdiObject<HPEN> pen(CreatePen(PS_SOLID, line_.Width(), ToColorRef(line_.LineColour())));
  HGDIOBJ old = SelectObject(dc, pen.Get());
  MoveToEx(dc, line_.From().x, line_.From().y, nullptr);
  LineTo(dc, line_.To().x, line_.To().y);
  SelectObject(dc, old);
}

}  // namespace kx
