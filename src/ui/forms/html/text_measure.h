#pragma once
// How wide a text is in a font: the layout asks, and the answer comes from the window system
// when painting, or from an approximate metric where there is no window (tests, benchmarks).

#include <string_view>

namespace kx::html {

struct FontKey {
  int size_px = 16;
  bool bold = false;
  friend bool operator==(const FontKey&, const FontKey&) = default;
};

struct FontMetrics {
  int ascent = 0;   // pixels above the baseline
  int descent = 0;  // pixels below it; a line of this font is ascent + descent high
};

class TextMeasurer {
 public:
  virtual ~TextMeasurer() = default;
  virtual int Width(std::string_view text, const FontKey& font) const = 0;
  virtual FontMetrics Metrics(const FontKey& font) const = 0;
};

// Every character half the font size wide (bold a tenth more); line metrics in the proportions
// of a sans-serif face. Predictable, so tests can state positions.
class ApproxTextMeasurer final : public TextMeasurer {
 public:
  int Width(std::string_view text, const FontKey& font) const override;
  FontMetrics Metrics(const FontKey& font) const override;
};

}  // namespace kx::html
