#pragma once
// The GDI objects one form paints with, made on first use and kept while the form's window lives:
// fonts by face, size and style, solid brushes by colour, and the skin's pictures as bitmaps that
// alpha-blend.

#include <windows.h>

#include <map>
#include <string>

#include "ui/forms/controls.h"
#include "ui/forms/picture.h"
#include "ui/forms/win32/gdi_objects_win.h"

namespace kx {

inline COLORREF ToColorRef(Colour c) {
  return static_cast<COLORREF>(c & 0x00FFFFFF);
}

inline RECT ToRect(const Rect& r) {
  return RECT{r.left, r.top, r.right, r.bottom};
}

// A picture ready to draw, and its own size.
struct PictureBitmap {
  HBITMAP bitmap = nullptr;
  SIZE size{};
};

class GdiCache {
 public:
  explicit GdiCache(const PictureSource& pictures) : pictures_(pictures) {}
  GdiCache(const GdiCache&) = delete;
  GdiCache& operator=(const GdiCache&) = delete;

  HFONT FontOf(const Font& font);
  HBRUSH BrushOf(Colour colour);
  // Null bitmap when the skin has no such picture.
  PictureBitmap PictureOf(const std::string& name);

 private:
  const PictureSource& pictures_;
  std::map<std::string, GdiObject<HFONT>> fonts_;
  std::map<Colour, GdiObject<HBRUSH>> brushes_;
  struct OwnedPicture {
    GdiObject<HBITMAP> bitmap;
    SIZE size{};
  };
  std::map<std::string, OwnedPicture> pictures_made_;
};

// Blends `picture` into `dest`, stretched to it.
void DrawPicture(HDC dc, const PictureBitmap& picture, const RECT& dest);

}  // namespace kx
