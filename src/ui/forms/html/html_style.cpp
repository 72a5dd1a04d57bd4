/*
 * Turns the subset's size attributes and inline style text into pixel values.
 */
#include "ui/forms/html/html_style.h"

#include <algorithm>
#include <cmath>

#include "ui/forms/html/html_text.h"

namespace kx::html {
namespace {

constexpr int kSizesPx[7] = {10, 13, 16, 18, 24, 32, 48};

}  // namespace

int FontSizeToPx(std::string_view size_attribute, int current_px) {
  const std::string_view text = Trim(size_attribute);
  const auto number = LeadingInt(text);
  if (!number) return current_px;
  const bool relative = text.front() == '+' || text.front() == '-';
  // A sign counts from 3 and the result is clamped to 1..7: "+1" gives 4, hence 18 px; "-5" gives
  // 1, hence 10 px. Text without a leading number keeps current_px.
  const int size = std::clamp(relative ? 3 + *number : *number, 1, 7);
  return kSizesPx[size - 1];
}

std::optional<std::string_view> StyleValue(std::string_view style, std::string_view property) {
  // Declarations split at ';'; one without a colon is skipped, names compare without case, and the
  // first match wins.
  while (!style.empty()) {
    const std::size_t end = std::min(style.find(';'), style.size());
    const std::string_view declaration = style.substr(0, end);
    style.remove_prefix(end == style.size() ? end : end + 1);
    const std::size_t colon = declaration.find(':');
    if (colon == std::string_view::npos) continue;
    if (EqualsIgnoreCase(Trim(declaration.substr(0, colon)), property)) return Trim(declaration.substr(colon + 1));
  }
  return std::nullopt;
}

std::optional<int> CssLengthPx(std::string_view value) {
  value = Trim(value);
  std::size_t i = 0;
  while (i < value.size() && (IsAsciiDigit(value[i]) || value[i] == '.')) ++i;
  // Only digits and dots are read, at most 12 of them, so a sign fails; a second dot ends the
  // number, and points become pixels at 96/72: "6pt" gives 8, and "10.5" rounds to 11.
  if (i == 0 || i > 12) return std::nullopt;
  double number = 0;
  double scale = 0;
  for (std::size_t k = 0; k < i; ++k) {
    if (value[k] == '.') {
      if (scale != 0) break;
      scale = 1;
      continue;
    }
    if (scale != 0) {
      scale /= 10;
      number += (value[k] - '0') * scale;
    } else {
      number = number * 10 + (value[k] - '0');
    }
  }
  const std::string_view unit = Trim(value.substr(i));
  if (EqualsIgnoreCase(unit, "pt"))
    number = number * 96 / 72;
  else if (!unit.empty() && !EqualsIgnoreCase(unit, "px"))
    return std::nullopt;
  return static_cast<int>(std::lround(std::min(number, 1e6)));
}

}  // namespace kx::html
