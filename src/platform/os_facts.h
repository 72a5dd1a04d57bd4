#pragma once
// Facts about the running system that the program's rules decide on.

#include <cstdint>
#include <optional>
#include <string>

namespace kx {

inline constexpr std::uint32_t kPlatformWin32s = 0;
inline constexpr std::uint32_t kPlatformWin32Windows = 1;  // 95, 98, ME
inline constexpr std::uint32_t kPlatformWin32Nt = 2;

// What GetVersionExA reports.
struct OsVersion {
  std::uint32_t major = 0;
  std::uint32_t minor = 0;
  std::uint32_t build = 0;
  std::uint32_t platform_id = 0;
  std::string service_pack;  // szCSDVersion
};

class OsFacts {
 public:
  virtual ~OsFacts() = default;

  virtual OsVersion Version() const = 0;
  // GetTempPathA's text up to its first NUL; empty when the call fails.
  virtual std::string TempPath() const = 0;
  // The major file version (high word of dwFileVersionMS) of a module found by the system's
  // library search; nullopt when the module has no version block.
  virtual std::optional<std::uint32_t> FileMajorVersion(const std::string& module) const = 0;
};

}  // namespace kx
