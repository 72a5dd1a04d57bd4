/*
 * Rasterises shapes into a Bitmap by sampling at pixel centres. Shapes are signed distance
 * functions and paints are colour functions, evaluated per pixel. Fill turns distance into
 * coverage, FillPolygon counts 16 sub-samples of an even-odd test, and Stroke folds its segments
 * into one field before calling Fill. Each path ends in Blend, which composites into the packed
 * ARGB pixel.
 */
#include "ui/chrome/skin/canvas.h"

#include <algorithm>
#include <cmath>

namespace kx {

Rgba RgbaOf(int r, int g, int b, float a) {
  return {r / 255.0f, g / 255.0f, b / 255.0f, a};
}

Rgba Mix(const Rgba& from, const Rgba& to, float t) {
  t = std::clamp(t, 0.0f, 1.0f);
  return {from.r + (to.r - from.r) * t, from.g + (to.g - from.g) * t, from.b + (to.b - from.b) * t,
          from.a + (to.a - from.a) * t};
}

Paint Solid(Rgba colour) {
  return [colour](float, float) { return colour; };
}

Paint VerticalGradient(Rgba top, Rgba bottom, float y0, float y1) {
  // Dividing by at least 1 keeps y0 == y1 finite, and Mix clamps points outside the band to the
  // end colours; example: 0 to 121 at y 60.5 gives t = 0.5.
  return [=](float, float y) { return Mix(top, bottom, (y - y0) / std::max(1.0f, y1 - y0)); };
}

DistanceField RoundRectField(float left, float top, float right, float bottom, float radius) {
  const float cx = (left + right) / 2, cy = (top + bottom) / 2;
  // hw and hh are the half-extents of the inner box whose corners are the arc centres; a radius of
  // 0 gives a plain rectangle field.
  const float hw = (right - left) / 2 - radius, hh = (bottom - top) / 2 - radius;
  return [=](float x, float y) {
    const float qx = std::fabs(x - cx) - hw, qy = std::fabs(y - cy) - hh;
    const float outside = std::hypot(std::max(qx, 0.0f), std::max(qy, 0.0f));
    // Outside the inner box this is the Euclidean gap to it, and inside it is the larger, least
    // negative axis term; subtracting the radius moves the edge outward into rounded corners.
    return outside + std::min(std::max(qx, qy), 0.0f) - radius;
  };
}

DistanceField CircleField(float cx, float cy, float radius) {
  return [=](float x, float y) { return std::hypot(x - cx, y - cy) - radius; };
}

DistanceField SegmentField(PointF a, PointF b, float width) {
  return [=](float x, float y) {
    const float dx = b.x - a.x, dy = b.y - a.y;
    const float length2 = dx * dx + dy * dy;
    // t projects the point onto a→b, clamped to the segment, which gives round caps at both ends;
    // a zero-length segment becomes a circle of diameter `width` around a.
    const float t = length2 > 0 ? std::clamp(((x - a.x) * dx + (y - a.y) * dy) / length2, 0.0f, 1.0f) : 0.0f;
    return std::hypot(x - (a.x + t * dx), y - (a.y + t * dy)) - width / 2;
  };
}

DistanceField Outline(DistanceField shape, float width) {
  return [shape = std::move(shape), width](float x, float y) { return std::fabs(shape(x, y)) - width / 2; };
}

void Canvas::Blend(int x, int y, const Rgba& colour, float coverage) {
  const float a = std::clamp(colour.a * coverage, 0.0f, 1.0f);
  // A zero result returns early, so a fully transparent sample leaves the pixel's bytes untouched.
  if (a <= 0) return;
  std::uint32_t& pixel = target_.At(x, y);
  const float da = static_cast<float>((pixel >> 24) & 0xFF) / 255.0f;
  const float dr = static_cast<float>((pixel >> 16) & 0xFF) / 255.0f;
  const float dg = static_cast<float>((pixel >> 8) & 0xFF) / 255.0f;
  const float db = static_cast<float>(pixel & 0xFF) / 255.0f;
  // Source over, premultiplied.
  const float oa = a + da * (1 - a);
  const float orr = colour.r * a + dr * (1 - a);
  const float og = colour.g * a + dg * (1 - a);
  const float ob = colour.b * a + db * (1 - a);
  auto byte = [](float v) { return static_cast<std::uint32_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); };
  pixel = (byte(oa) << 24) | (byte(orr) << 16) | (byte(og) << 8) | byte(ob);
}

void Canvas::Fill(const DistanceField& shape, const Paint& paint, float left, float top, float right, float bottom) {
  // The box grows by one pixel on each side and is then clipped to the bitmap. Pixels outside the
  // box are never sampled, so the caller's box must enclose the whole shape.
  const int x0 = std::max(0, static_cast<int>(std::floor(left)) - 1);
  const int y0 = std::max(0, static_cast<int>(std::floor(top)) - 1);
  const int x1 = std::min(target_.width, static_cast<int>(std::ceil(right)) + 1);
  const int y1 = std::min(target_.height, static_cast<int>(std::ceil(bottom)) + 1);
  for (int y = y0; y < y1; ++y) {
    for (int x = x0; x < x1; ++x) {
      const float cx = x + 0.5f, cy = y + 0.5f;
      // Coverage ramps linearly across one pixel: a distance of -0.5 or less is full, +0.5 or more
      // is none, and a centre exactly on the edge gets 0.5.
      const float coverage = std::clamp(0.5f - shape(cx, cy), 0.0f, 1.0f);
      if (coverage > 0) Blend(x, y, paint(cx, cy), coverage);
    }
  }
}

void Canvas::Fill(const DistanceField& shape, const Paint& paint) {
  Fill(shape, paint, 0, 0, static_cast<float>(target_.width), static_cast<float>(target_.height));
}

void Canvas::FillPolygon(const std::vector<PointF>& points, const Paint& paint) {
  if (points.size() < 3) return;
  float left = points[0].x, right = left, top = points[0].y, bottom = top;
  for (const PointF& p : points) {
    left = std::min(left, p.x);
    right = std::max(right, p.x);
    top = std::min(top, p.y);
    bottom = std::max(bottom, p.y);
  }
  auto inside = [&](float x, float y) {
    bool in = false;
    // Crossing-number test: j trails i around the closed ring, and each edge that straddles y and
    // lies right of x flips the parity. The straddle check also keeps b.y - a.y nonzero.
    for (std::size_t i = 0, j = points.size() - 1; i < points.size(); j = i++) {
      const PointF& a = points[i];
      const PointF& b = points[j];
      if ((a.y > y) != (b.y > y) && x < (b.x - a.x) * (y - a.y) / (b.y - a.y) + a.x) in = !in;
    }
    return in;
  };
  const int x0 = std::max(0, static_cast<int>(left)), x1 = std::min(target_.width, static_cast<int>(right) + 1);
  const int y0 = std::max(0, static_cast<int>(top)), y1 = std::min(target_.height, static_cast<int>(bottom) + 1);
  for (int y = y0; y < y1; ++y) {
    for (int x = x0; x < x1; ++x) {
      int hits = 0;
      for (int sy = 0; sy < 4; ++sy) {
        for (int sx = 0; sx < 4; ++sx) hits += inside(x + (sx + 0.5f) / 4, y + (sy + 0.5f) / 4) ? 1 : 0;
      }
      // Example: 12 of 16 samples inside gives coverage 0.75; the paint is sampled once, at the
      // pixel centre.
      if (hits > 0) Blend(x, y, paint(x + 0.5f, y + 0.5f), hits / 16.0f);
    }
  }
}

void Canvas::Stroke(const std::vector<PointF>& points, float width, const Paint& paint) {
  if (points.size() < 2) return;
  // One field for the whole polyline, so that joints are not blended twice.
  std::vector<DistanceField> segments;
  float left = points[0].x, right = left, top = points[0].y, bottom = top;
  for (std::size_t i = 1; i < points.size(); ++i) segments.push_back(SegmentField(points[i - 1], points[i], width));
  for (const PointF& p : points) {
    left = std::min(left, p.x);
    right = std::max(right, p.x);
    top = std::min(top, p.y);
    bottom = std::max(bottom, p.y);
  }
  // The minimum distance forms the union of the segments, so each pixel is blended once at its
  // highest coverage. The lambda holds `segments` by reference, which is valid because Fill
  // returns before they go out of scope.
  Fill(
      [&segments](float x, float y) {
        float d = segments[0](x, y);
        for (std::size_t i = 1; i < segments.size(); ++i) d = std::min(d, segments[i](x, y));
        return d;
      },
      paint, left - width, top - width, right + width, bottom + width);
}

}  // namespace kx
