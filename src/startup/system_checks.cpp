/*
 * Answers the start-up and tool windows' questions about the system, asking OsFacts afresh on
 * every call.
 */
#include "startup/system_checks.h"

namespace kx {

std::string GetTempDirectory(const OsFacts& os) {
  std::string dir = os.TempPath();
  if (dir.empty() || dir.back() != '\\') dir += '\\';
  return dir;
}

bool HasIE5OrLater(const OsFacts& os) {
  const auto major = os.FileMajorVersion("shdocvw.dll");
  // A file whose version cannot be read counts as no browser.
  return major && *major >= 5;
}

bool IsNT5OrLater(const OsFacts& os) {
  const OsVersion v = os.Version();
  // Both the version and the NT platform are required, so version 5 or later on another platform
  // is false.
  return v.major >= 5 && v.platform_id == kPlatformWin32Nt;
}

bool IsWindows2000(const OsFacts& os) {
  const OsVersion v = os.Version();
  return v.platform_id == kPlatformWin32Nt && v.major == 5 && v.minor == 0;
}

}  // namespace kx
