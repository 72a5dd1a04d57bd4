/*
 * Trims HTML blanks and reads leading numbers and length attributes from attribute text.
 */
#include "ui/forms/html/html_text.h"

namespace kx::html {

bool StartsWithIgnoreCase(std::string_view text, std::string_view prefix) {
  return text.size() >= prefix.size() && EqualsIgnoreCase(text.substr(0, prefix.size()), prefix);
}

std::string_view Trim(std::string_view text) {
  while (!text.empty() && IsHtmlSpace(text.front())) text.remove_prefix(1);
  while (!text.empty() && IsHtmlSpace(text.back())) text.remove_suffix(1);
  return text;
}

std::optional<int> LeadingInt(std::string_view text) {
  text = Trim(text);
  bool negative = false;
  if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
    negative = text.front() == '-';
    text.remove_prefix(1);
  }
  // A sign with no digit after it, as in "-px", yields nullopt; digits stop at the first other
  // character, so "-12px" gives -12.
  if (text.empty() || !IsAsciiDigit(text.front())) return std::nullopt;
  constexpr int kCap = 1 << 20;  // far beyond any page size; keeps later arithmetic safe
  int value = 0;
  for (const char c : text) {
    if (!IsAsciiDigit(c)) break;
    value = value * 10 + (c - '0');
    if (value > kCap) value = kCap;
  }
  return negative ? -value : value;
}

std::optional<Length> ParseLength(std::string_view text) {
  text = Trim(text);
  const auto value = LeadingInt(text);
  if (!value || *value < 0) return std::nullopt;
  std::size_t end = 0;
  while (end < text.size() && (IsAsciiDigit(text[end]) || text[end] == '+' || text[end] == '.')) ++end;
  return Length{*value, end < text.size() && text[end] == '%'};
}

}  // namespace kx::html
