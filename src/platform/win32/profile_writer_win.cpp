#include <windows.h>

#include "platform/win32/handover_platform_win.h"

namespace kx {

bool Win32ProfileWriter::WriteString(const std::string& path, const std::string& section, const std::string& key,
                                     const std::string& value) {
  return WritePrivateProfileStringA(section.c_str(), key.c_str(), value.c_str(), path.c_str()) != FALSE;
}

bool Win32ProfileWriter::WriteSection(const std::string& path, const std::string& section,
                                      const std::vector<std::string>& lines) {
  // The section's lines, each ended by a NUL, the whole ended by a second NUL.
  std::string block;
  for (const std::string& line : lines) block += line + '\0';
  block += '\0';
  if (lines.empty()) block += '\0';
  return WritePrivateProfileSectionA(section.c_str(), block.c_str(), path.c_str()) != FALSE;
}

}  // namespace kx
