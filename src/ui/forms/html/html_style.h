#pragma once
// The visual attributes of the subset: font sizes 1-7, inline "style" declarations.

#include <optional>
#include <string_view>

namespace kx::html {

// The pixel size of font size 1 to 7 (3 is the normal size); "+1" and "-2" count from 3.
int FontSizeToPx(std::string_view size_attribute, int current_px);

// The value of one declaration in an inline style ("font-size: 12pt; height:150"), trimmed.
std::optional<std::string_view> StyleValue(std::string_view style, std::string_view property);

// A CSS length in pixels: "6pt", "12px", "150" (plain numbers are pixels). Fractions round.
std::optional<int> CssLengthPx(std::string_view value);

}  // namespace kx::html
