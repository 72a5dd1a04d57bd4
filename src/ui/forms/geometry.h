#pragma once
// Pixel geometry of the toolkit, and the twips that some window rules are stated in.

#include <cmath>
#include <cstdint>

namespace kx {

// 1/1440 inch; at 96 dots per inch a pixel is 15 of them.
inline constexpr int kTwipsPerPixelAt96Dpi = 15;

struct Point {
  int x = 0;
  int y = 0;
  friend bool operator==(const Point&, const Point&) = default;
};

struct Size {
  int width = 0;
  int height = 0;
  friend bool operator==(const Size&, const Size&) = default;
};

// Left, top, right, bottom; right and bottom exclusive, as the window manager reports rectangles.
struct Rect {
  int left = 0;
  int top = 0;
  int right = 0;
  int bottom = 0;

  int Width() const { return right - left; }
  int Height() const { return bottom - top; }
  bool Contains(Point p) const { return p.x >= left && p.x < right && p.y >= top && p.y < bottom; }
  Point TopLeft() const { return {left, top}; }
  kx::Size Size() const { return {Width(), Height()}; }
  Rect Offset(int dx, int dy) const { return {left + dx, top + dy, right + dx, bottom + dy}; }
  friend bool operator==(const Rect&, const Rect&) = default;
};

inline Rect RectAt(int left, int top, int width, int height) {
  return {left, top, left + width, top + height};
}

// Colours as the system writes them: 0x00BBGGRR.
using Colour = std::uint32_t;
inline constexpr Colour Rgb(int r, int g, int b) {
  return static_cast<Colour>(r & 0xFF) | (static_cast<Colour>(g & 0xFF) << 8) | (static_cast<Colour>(b & 0xFF) << 16);
}
inline constexpr int RedOf(Colour c) {
  return static_cast<int>(c & 0xFF);
}
inline constexpr int GreenOf(Colour c) {
  return static_cast<int>((c >> 8) & 0xFF);
}
inline constexpr int BlueOf(Colour c) {
  return static_cast<int>((c >> 16) & 0xFF);
}

// Pixels to twips at the screen's factor, and back to the nearest whole pixel (halves to even, as
// the system's conversions round).
inline int PixelsToTwips(int pixels, int twips_per_pixel) {
  return pixels * twips_per_pixel;
}
inline int TwipsToPixels(int twips, int twips_per_pixel) {
  return static_cast<int>(std::nearbyint(static_cast<double>(twips) / twips_per_pixel));
}

}  // namespace kx
