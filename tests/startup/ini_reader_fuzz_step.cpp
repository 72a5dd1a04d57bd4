#include <algorithm>
#include <utility>
#include <vector>

#include "startup/ini_reader.h"
#include "startup/startup_fuzz_steps.h"

namespace kx::test {
namespace {

constexpr std::size_t kBuffer = 260;

std::string_view Line(std::string_view text, std::size_t& pos) {
  std::size_t end = text.find('\n', pos);
  if (end == std::string_view::npos) end = text.size();
  const std::string_view line = text.substr(pos, end - pos);
  pos = end + 1;
  return line;
}

// What a profile read must answer for one section and key.
std::string CheckRead(std::string_view document, std::string_view section, std::string_view key) {
  const auto value = FindProfileValue(document, section, key);
  const std::string read = ReadProfileString(document, section, key, "(default)", kBuffer);
  if (!value) return read == "(default)" ? "" : "an absent key did not read as the default";
  if (value->find('\n') != std::string::npos) return "a value runs past its line";
  if (read != value->substr(0, kBuffer - 1)) return "the read is not the value cut to the buffer";
  if (!ReadProfileString(document, section, key, "x", 1).empty()) return "a one-character buffer held text";
  return {};
}

}  // namespace

std::string FuzzIniReader(std::string_view bytes) {
  // The names to look up come from the document itself: a bracketed line opens a section, and
  // every other line names a key up to its "=". A few dozen keep the step linear in the input.
  std::vector<std::pair<std::string_view, std::string_view>> names{{"Connection Tools", "ISPServer"},
                                                                   {"skinning", "window1wh"}};
  std::string_view section;
  for (std::size_t pos = 0; pos < bytes.size() && names.size() < 48;) {
    const std::string_view line = Line(bytes, pos);
    const auto close = line.rfind(']');
    if (!line.empty() && line.front() == '[' && close != std::string_view::npos) {
      section = line.substr(1, close - 1);
    } else {
      names.emplace_back(section, line.substr(0, line.find('=')));
    }
  }
  for (const auto& [section_name, key] : names) {
    if (std::string problem = CheckRead(bytes, section_name, key); !problem.empty()) {
      return problem + " ([" + std::string(section_name) + "] " + std::string(key) + ")";
    }
  }
  return {};
}

}  // namespace kx::test
