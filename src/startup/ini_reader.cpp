#include "startup/ini_reader.h"

#include <algorithm>

namespace kx {
namespace {

// The profile reader also counts the DOS end-of-file mark as a blank.
bool IsProfileSpace(char c) {
  return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f' || c == '\x1a';
}

std::string_view StripQuotes(std::string_view value) {
  if (value.size() > 1 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front()) {
    return value.substr(1, value.size() - 2);
  }
  return value;
}

}  // namespace

std::string_view TrimProfileBlanks(std::string_view s) {
  while (!s.empty() && IsProfileSpace(s.front())) s.remove_prefix(1);
  while (!s.empty() && IsProfileSpace(s.back())) s.remove_suffix(1);
  return s;
}

bool ProfileNamesMatch(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           auto lower = [](char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; };
           return lower(x) == lower(y);
         });
}

std::optional<std::string> FindProfileValue(std::string_view ini_text, std::string_view section,
                                            std::string_view key) {
  section = TrimProfileBlanks(section);
  key = TrimProfileBlanks(key);
  bool in_section = false;
  std::size_t pos = 0;
  while (pos < ini_text.size()) {
    std::size_t end = ini_text.find('\n', pos);
    if (end == std::string_view::npos) end = ini_text.size();
    const std::string_view line = TrimProfileBlanks(ini_text.substr(pos, end - pos));
    pos = end + 1;
    if (line.empty()) continue;
    if (line.front() == '[') {
      const auto close = line.rfind(']');
      if (close != std::string_view::npos) {
        if (in_section) return std::nullopt;  // only the first section of a name counts
        if (ProfileNamesMatch(line.substr(1, close - 1), section)) in_section = true;
        continue;
      }
      // Without "]" the line is an ordinary key line.
    }
    if (!in_section) continue;
    const auto equals = line.find('=');
    const std::string_view name = TrimProfileBlanks(line.substr(0, equals));
    if (!ProfileNamesMatch(name, key)) continue;
    if (equals == std::string_view::npos) return std::string();
    return std::string(StripQuotes(TrimProfileBlanks(line.substr(equals + 1))));
  }
  return std::nullopt;
}

std::string ReadProfileString(std::string_view ini_text, std::string_view section, std::string_view key,
                              std::string_view default_value, std::size_t buffer_size) {
  if (buffer_size == 0) return {};
  auto found = FindProfileValue(ini_text, section, key);
  std::string value = found ? std::move(*found) : std::string(default_value);
  if (value.size() > buffer_size - 1) value.resize(buffer_size - 1);
  return value;
}

}  // namespace kx
