#include "startup/config_reader.h"

#include <cstdlib>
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
  const std::string value = ReadConfigValue(section, key);
  const auto first = value.find_first_not_of(' ');
  if (first == std::string::npos) return {};
  const auto last = value.find_last_not_of(' ');
  return value.substr(first, last - first + 1);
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
  const std::size_t start = i;
  if (i < text.size() && (text[i] == '-' || text[i] == '+')) ++i;
  const std::size_t digits_from = i;
  while (i < text.size() && text[i] >= '0' && text[i] <= '9') ++i;
  std::size_t digits = i - digits_from;
  if (i < text.size() && text[i] == '.') {
    const std::size_t fraction_from = ++i;
    while (i < text.size() && text[i] >= '0' && text[i] <= '9') ++i;
    digits += i - fraction_from;
  }
  if (digits == 0) return 0;
  return std::strtod(std::string(text.substr(start, i - start)).c_str(), nullptr);
}

long ConfigReader::ReadNumber(std::string_view section, std::string_view key) const {
  return ParseLeadingNumber(ReadConfigValue(section, key));
}

}  // namespace kx
