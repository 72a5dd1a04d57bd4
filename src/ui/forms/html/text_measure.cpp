#include "ui/forms/html/text_measure.h"

namespace kx::html {

// The width is counted in tenths of a pixel, halved and rounded up. Three plain characters at 16px
// give 480 tenths, which is 24 pixels.
int ApproxTextMeasurer::Width(std::string_view text, const FontKey& font) const {
  const long long tenths = static_cast<long long>(text.size()) * font.size_px * (font.bold ? 11 : 10);
  return static_cast<int>((tenths + 19) / 20);
}

FontMetrics ApproxTextMeasurer::Metrics(const FontKey& font) const {
  // The ascent is 0.905 and the descent 0.212 of the size, each rounded up, so 16px gives 15 and
  // 4.
  return {(font.size_px * 905 + 999) / 1000, (font.size_px * 212 + 999) / 1000};
}

}  // namespace kx::html
