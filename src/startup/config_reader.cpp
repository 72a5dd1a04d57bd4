#include "startup/config_reader.h"

#include <charconv>
#include <limits>

#include "startup/ini_reader.h"

namespace kx {

std::string ConfigReader::ReadConfigValue(std::string_view section, std::string_view key,
                                          std::string_view default_value) const {
  const auto text = files_->ReadAll(ini_path_);
  if (!text) {
    std::string value(default_value);
    if (value.size() > kConfigValueBuffer - 1) value.resize(kConfigValueBuffer - 1);
    return value;
  }
  return ReadProfileString(*text, section, key, default_value, kConfigValueBuffer);
}

std::string ConfigReader::ReadTrimmed(std::string_view section, std::string_view key) const {
  return TrimSpaces(ReadConfigValue(section, key));
}

std::string TrimSpaces(std::string_view text) {
  const auto first = text.find_first_not_of(' ');
  if (first == std::string_view::npos) return {};
  const auto last = text.find_last_not_of(' ');
  return std::string(text.substr(first, last - first + 1));
}

long ParseLeadingNumber(std::string_view text) {
  std::size_t i = 0;
  while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;
  bool negative = false;
  if (i < text.size() && (text[i] == '-' || text[i] == '+')) {
    negative = text[i] == '-';
    ++i;
  }
  long value = 0;
  constexpr long kMax = std::numeric_limits<long>::max();
  for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
    const int digit = text[i] - '0';
    value = value > (kMax - digit) / 10 ? kMax : value * 10 + digit;
  }
  return negative ? -value : value;
}

double ParseLeadingDecimal(std::string_view text) {
  std::size_t i = 0;
  while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;
  const bool negative = i < text.size() && text[i] == '-';
  if (i < text.size() && (text[i] == '-' || text[i] == '+')) ++i;
  const std::size_t start = i;
  auto digits = [&] {
    while (i < text.size() && text[i] >= '0' && text[i] <= '9') ++i;
  };
  digits();
  if (i < text.size() && text[i] == '.') {
    ++i;
    digits();
  }
  double value = 0;
  // Read as written, so that a half stays exactly a half for the rounding that may follow.
  std::from_chars(text.data() + start, text.data() + i, value, std::chars_format::fixed);
  return negative ? -value : value;
}

long ConfigReader::ReadNumber(std::string_view section, std::string_view key) const {
  return ParseLeadingNumber(ReadConfigValue(section, key));
}

}  // namespace kx
