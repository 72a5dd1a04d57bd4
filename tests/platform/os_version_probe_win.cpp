// Prints "major minor platform nt5-or-later windows-2000" as the version checks see them.

#include <cstdio>

#include "platform/win32/win32_platform.h"
#include "startup/system_checks.h"

int main() {
  kx::Win32OsFacts os;
  const kx::OsVersion v = os.Version();
  std::printf("%u %u %u %d %d\n", v.major, v.minor, v.platform_id, kx::IsNT5OrLater(os) ? 1 : 0,
              kx::IsWindows2000(os) ? 1 : 0);
  return 0;
}
