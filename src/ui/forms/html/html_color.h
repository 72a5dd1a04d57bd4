#pragma once
// Colours as pages write them: a name ("green") or a hex triple ("#C5C5E0", also without "#").

#include <cstdint>
#include <optional>
#include <string_view>

namespace kx::html {

struct Color {
  std::uint8_t r = 0;
  std::uint8_t g = 0;
  std::uint8_t b = 0;
  friend bool operator==(const Color&, const Color&) = default;
};

inline constexpr Color kBlack{0, 0, 0};
inline constexpr Color kWhite{255, 255, 255};

// nullopt for a text that is no colour; the page then keeps the colour it had.
std::optional<Color> ParseColor(std::string_view text);

}  // namespace kx::html
