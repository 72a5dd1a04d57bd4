#include "startup/ini_writer.h"

#include "startup/ini_reader.h"

namespace kx {
namespace {

struct Document {
  std::vector<std::string> lines;  // without their line ends
};

Document Split(std::string_view text) {
  Document d;
  std::size_t pos = 0;
  while (pos < text.size()) {
    std::size_t end = text.find('\n', pos);
    if (end == std::string_view::npos) end = text.size();
    std::string_view line = text.substr(pos, end - pos);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    d.lines.emplace_back(line);
    pos = end + 1;
  }
  return d;
}

std::string Join(const Document& d) {
  std::string text;
  for (const std::string& line : d.lines) text += line + "\r\n";
  return text;
}

bool IsHeader(std::string_view line) {
  line = TrimProfileBlanks(line);
  return !line.empty() && line.front() == '[' && line.find(']') != std::string_view::npos;
}

bool IsHeaderOf(std::string_view line, std::string_view section) {
  if (!IsHeader(line)) return false;
  line = TrimProfileBlanks(line);
  return ProfileNamesMatch(TrimProfileBlanks(line.substr(1, line.rfind(']') - 1)), TrimProfileBlanks(section));
}

// The section's header line and the first line past its content (the next header or the end).
struct SectionPlace {
  std::size_t header = 0;
  std::size_t end = 0;
  bool found = false;
};

SectionPlace Find(const Document& d, std::string_view section) {
  SectionPlace place;
  for (std::size_t i = 0; i < d.lines.size(); ++i) {
    if (!IsHeaderOf(d.lines[i], section)) continue;
    place = {i, i + 1, true};
    while (place.end < d.lines.size() && !IsHeader(d.lines[place.end])) ++place.end;
    return place;
  }
  return place;
}

// Just past the section's last line that is not blank (the header when it holds nothing).
std::size_t ContentEnd(const Document& d, const SectionPlace& place) {
  std::size_t end = place.end;
  while (end > place.header + 1 && TrimProfileBlanks(d.lines[end - 1]).empty()) --end;
  return end;
}

std::string Header(std::string_view section) {
  std::string header = "[";
  header += section;
  header += ']';
  return header;
}

}  // namespace

std::string SetProfileString(std::string_view ini_text, std::string_view section, std::string_view key,
                             std::string_view value) {
  Document d = Split(ini_text);
  const std::string line = std::string(key) + "=" + std::string(value);
  const SectionPlace place = Find(d, section);
  if (!place.found) {
    d.lines.push_back(Header(section));
    d.lines.push_back(line);
    return Join(d);
  }
  for (std::size_t i = place.header + 1; i < place.end; ++i) {
    const std::string_view text = d.lines[i];
    if (ProfileNamesMatch(TrimProfileBlanks(text.substr(0, text.find('='))), TrimProfileBlanks(key))) {
      d.lines[i] = line;
      return Join(d);
    }
  }
  d.lines.insert(d.lines.begin() + static_cast<std::ptrdiff_t>(ContentEnd(d, place)), line);
  return Join(d);
}

std::string ReplaceProfileSection(std::string_view ini_text, std::string_view section,
                                  const std::vector<std::string>& lines) {
  Document d = Split(ini_text);
  const SectionPlace place = Find(d, section);
  if (!place.found) {
    d.lines.push_back(Header(section));
    d.lines.insert(d.lines.end(), lines.begin(), lines.end());
    return Join(d);
  }
  const auto first = d.lines.begin() + static_cast<std::ptrdiff_t>(place.header + 1);
  d.lines.erase(first, d.lines.begin() + static_cast<std::ptrdiff_t>(ContentEnd(d, place)));
  d.lines.insert(d.lines.begin() + static_cast<std::ptrdiff_t>(place.header + 1), lines.begin(), lines.end());
  return Join(d);
}

}  // namespace kx
