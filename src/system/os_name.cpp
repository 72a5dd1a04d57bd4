#include "system/network_facts.h"

namespace kx {

std::string OsNameOf(const OsVersion& v) {
  switch (v.platform_id) {
    case kPlatformWin32s: return "Microsoft Win32s";
    case kPlatformWin32Windows:
      if (v.major == 4 && v.minor == 90) return "Microsoft Windows ME";
      if (v.major > 4 || (v.major == 4 && v.minor > 0)) return "Microsoft Windows 98";
      return "Microsoft Windows 95";
    case kPlatformWin32Nt:
      if (v.major <= 4) return "Microsoft Windows NT";
      if (v.major == 5 && v.minor == 1) return "Microsoft Windows XP Build " + std::to_string(v.build);
      if (v.major == 5) return "Microsoft Windows 2000";
      return {};
    default: return {};
  }
}

std::string GetOsName(const OsFacts& os) {
  const OsVersion v = os.Version();
  // The version query leaves everything zero when it fails; every real system, Win32s included,
  // has a major version of at least 3.
  if (v.major == 0) return {};
  return OsNameOf(v);
}

}  // namespace kx
