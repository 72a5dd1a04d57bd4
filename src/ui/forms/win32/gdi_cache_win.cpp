/*
 * Creates GDI objects on first request and keeps them in maps keyed by what was asked for, so
 * later calls for the same font, colour or picture name return the same handle. The maps hold
 * GdiObject owners, which delete the objects when the cache is destroyed. Callers only borrow the
 * returned handles: they select or draw with them and never delete them. DrawPicture takes a
 * PictureBitmap from PictureOf and alpha-blends it, stretched, into a rectangle.
 */
#include "ui/forms/win32/gdi_cache_win.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace kx {

HFONT GdiCache::FontOf(const Font& font) {
  // The key joins face, size and the bold and underline letters, so fonts that differ only in
  // style get separate entries.
  const std::string key =
      font.face + "/" + std::to_string(font.size_points) + (font.bold ? "b" : "") + (font.underline ? "u" : "");
  auto it = fonts_.find(key);
  if (it != fonts_.end()) return it->second.Get();
  HDC screen = GetDC(nullptr);
  // A negative height asks for the character height in pixels: 9 points at 96 dpi gives -lround(9
  // * 96 / 72) = -12.
  const int height = -static_cast<int>(std::lround(font.size_points * GetDeviceCaps(screen, LOGPIXELSY) / 72.0));
  ReleaseDC(nullptr, screen);
  HFONT f = CreateFontA(height, 0, 0, 0, font.bold ? FW_BOLD : FW_NORMAL, FALSE, font.underline, FALSE, ANSI_CHARSET,
                        OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, ANTIALIASED_QUALITY, DEFAULT_PITCH | FF_SWISS,
                        font.face.c_str());
  return fonts_.emplace(key, GdiObject<HFONT>(f)).first->second.Get();
}

HBRUSH GdiCache::BrushOf(Colour colour) {
  auto it = brushes_.find(colour);
  if (it != brushes_.end()) return it->second.Get();
  return brushes_.emplace(colour, GdiObject<HBRUSH>(CreateSolidBrush(ToColorRef(colour)))).first->second.Get();
}

PictureBitmap GdiCache::PictureOf(const std::string& name) {
  auto known = pictures_made_.find(name);
  if (known != pictures_made_.end()) return {known->second.bitmap.Get(), known->second.size};
  const Bitmap* bitmap = pictures_.Find(name);
  // A missing or empty picture returns a null bitmap, which DrawPicture ignores; nothing is
  // cached, so a later call looks the name up again.
  if (bitmap == nullptr || bitmap->width == 0 || bitmap->height == 0) return {};
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof info.bmiHeader;
  info.bmiHeader.biWidth = bitmap->width;
  info.bmiHeader.biHeight = -bitmap->height;  // top-down rows
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  info.bmiHeader.biCompression = BI_RGB;
  void* bits = nullptr;
  HBITMAP dib = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
  if (dib == nullptr) return {};
  // Writes pixels.size() 32-bit values into the section, so the source must hold no more than
  // width × height of them.
  std::copy(bitmap->pixels.begin(), bitmap->pixels.end(), static_cast<std::uint32_t*>(bits));
  const SIZE size{bitmap->width, bitmap->height};
  pictures_made_.emplace(name, OwnedPicture{GdiObject<HBITMAP>(dib), size});
  return {dib, size};
}

void DrawPicture(HDC dc, const PictureBitmap& picture, const RECT& dest) {
  if (picture.bitmap == nullptr) return;
  HDC source = CreateCompatibleDC(dc);
  HGDIOBJ old = SelectObject(source, picture.bitmap);
  // AC_SRC_ALPHA blends by each pixel's own alpha, which AlphaBlend expects premultiplied.
  BLENDFUNCTION blend{AC_SRC_OVER, 0, 255, AC_SRC_ALPHA};
  AlphaBlend(dc, dest.left, dest.top, dest.right - dest.left, dest.bottom - dest.top, source, 0, 0, picture.size.cx,
             picture.size.cy, blend);
  // Selects the old bitmap back before deleting the DC, so the cached bitmap is not left selected
  // in a deleted DC.
  SelectObject(source, old);
  DeleteDC(source);
}

}  // namespace kx
