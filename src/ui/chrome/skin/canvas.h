#pragma once
// A small anti-aliased painter over a Bitmap, enough to draw the skin from shapes: rounded
// rectangles, circles, thick strokes and polygons, filled with a colour or a vertical gradient.

#include <functional>
#include <vector>

#include "ui/forms/picture.h"

namespace kx {

// A colour with straight (not premultiplied) alpha, each part 0..1.
struct Rgba {
  float r = 0, g = 0, b = 0, a = 1;
};

Rgba RgbaOf(int r, int g, int b, float a = 1.0f);
Rgba Mix(const Rgba& from, const Rgba& to, float t);

struct PointF {
  float x = 0, y = 0;
};

// What colour each pixel of a shape gets.
using Paint = std::function<Rgba(float x, float y)>;
Paint Solid(Rgba colour);
// From `top` at y0 to `bottom` at y1.
Paint VerticalGradient(Rgba top, Rgba bottom, float y0, float y1);

// Signed distance of a point to a shape's edge in pixels, negative inside.
using DistanceField = std::function<float(float x, float y)>;
DistanceField RoundRectField(float left, float top, float right, float bottom, float radius);
DistanceField CircleField(float cx, float cy, float radius);
// A stroke of the given width from a to b, with round ends.
DistanceField SegmentField(PointF a, PointF b, float width);
// The outline of a shape, `width` wide, centred on its edge.
DistanceField Outline(DistanceField shape, float width);

class Canvas {
 public:
  explicit Canvas(Bitmap& target) : target_(target) {}

  // Blends `paint` over the pixels inside `shape`, looking only within the given box.
  void Fill(const DistanceField& shape, const Paint& paint, float left, float top, float right, float bottom);
  void Fill(const DistanceField& shape, const Paint& paint);  // over the whole bitmap
  // An even-odd polygon, 4 x 4 samples per pixel.
  void FillPolygon(const std::vector<PointF>& points, const Paint& paint);
  // A polyline of strokes.
  void Stroke(const std::vector<PointF>& points, float width, const Paint& paint);

 private:
  void Blend(int x, int y, const Rgba& colour, float coverage);
  Bitmap& target_;
};

}  // namespace kx
