/*
 * Parses colour texts. After Trim, the text is matched case-insensitively against the named table,
 * then read as exactly six hex digits with an optional leading '#' removed.
 */
#include "ui/forms/html/html_color.h"

#include "ui/forms/html/html_text.h"

namespace kx::html {
namespace {

struct NamedColor {
  std::string_view name;
  Color color;
};

constexpr NamedColor kNamedColors[] = {
    {"black", {0, 0, 0}},        {"white", {255, 255, 255}}, {"red", {255, 0, 0}},       {"green", {0, 128, 0}},
    {"blue", {0, 0, 255}},       {"purple", {128, 0, 128}},  {"gray", {128, 128, 128}},  {"grey", {128, 128, 128}},
    {"silver", {192, 192, 192}}, {"maroon", {128, 0, 0}},    {"navy", {0, 0, 128}},      {"olive", {128, 128, 0}},
    {"teal", {0, 128, 128}},     {"lime", {0, 255, 0}},      {"aqua", {0, 255, 255}},    {"fuchsia", {255, 0, 255}},
    {"yellow", {255, 255, 0}},   {"orange", {255, 165, 0}},  {"darkgreen", {0, 100, 0}}, {"darkred", {139, 0, 0}},
    {"darkblue", {0, 0, 139}},
};

// -1 marks a character that is no hex digit.
int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

}  // namespace

std::optional<Color> ParseColor(std::string_view text) {
  text = Trim(text);
  // Names are tried first, so "Red" and "RED" match before any hex reading.
  for (const auto& named : kNamedColors) {
    if (EqualsIgnoreCase(text, named.name)) return named.color;
  }
  // Digit pairs give red, green and blue: "#C5C5E0" reads C5 = 12*16+5 = 197, then 197, then E0 =
  // 224. Five digits or any non-hex digit gives nullopt.
  if (!text.empty() && text.front() == '#') text.remove_prefix(1);
  if (text.size() != 6) return std::nullopt;
  int digits[6];
  for (int i = 0; i < 6; ++i) {
    digits[i] = HexDigit(text[static_cast<std::size_t>(i)]);
    if (digits[i] < 0) return std::nullopt;
  }
  return Color{static_cast<std::uint8_t>(digits[0] * 16 + digits[1]),
               static_cast<std::uint8_t>(digits[2] * 16 + digits[3]),
               static_cast<std::uint8_t>(digits[4] * 16 + digits[5])};
}

}  // namespace kx::html
