#pragma once
// Small text helpers of the HTML subset: pages are single-byte text and compare without case.

#include <cstdint>
#include <optional>
#include <string_view>

namespace kx::html {

constexpr char AsciiLower(char c) {
  return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}
inline bool IsAsciiAlpha(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}
inline bool IsAsciiDigit(char c) {
  return c >= '0' && c <= '9';
}
// The blanks that collapse and separate words; a no-break space (0xA0) is not one of them.
inline bool IsHtmlSpace(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f';
}

inline bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (AsciiLower(a[i]) != AsciiLower(b[i])) return false;
  }
  return true;
}
bool StartsWithIgnoreCase(std::string_view text, std::string_view prefix);
std::string_view Trim(std::string_view text);

// The whole number at the start of the text after blanks ("100%" gives 100); nullopt without
// one. Large values are capped rather than overflowing.
std::optional<int> LeadingInt(std::string_view text);

// A length attribute: pixels, or a percentage when it ends in "%".
struct Length {
  int value = 0;
  bool percent = false;
};
std::optional<Length> ParseLength(std::string_view text);

}  // namespace kx::html
