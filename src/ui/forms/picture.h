#pragma once
// Pictures as pixels: what the skin paints and the Win32 backend puts on the screen. Rows top
// down; each pixel 0xAARRGGBB with its colour premultiplied by its alpha, ready to be blended.

#include <cstdint>
#include <string>
#include <vector>

namespace kx {

struct Bitmap {
  int width = 0;
  int height = 0;
  std::vector<std::uint32_t> pixels;

  Bitmap() = default;
  Bitmap(int w, int h) : width(w), height(h), pixels(static_cast<std::size_t>(w) * static_cast<std::size_t>(h), 0) {}
  std::uint32_t At(int x, int y) const { return pixels[static_cast<std::size_t>(y) * width + x]; }
  std::uint32_t& At(int x, int y) { return pixels[static_cast<std::size_t>(y) * width + x]; }
};

// The program's pictures by name ("launcher.background", "tool.side.hover").
class PictureSource {
 public:
  virtual ~PictureSource() = default;
  // Null when there is no such picture.
  virtual const Bitmap* Find(const std::string& name) const = 0;
};

}  // namespace kx
