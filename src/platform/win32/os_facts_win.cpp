/*
 * Reports facts about the running system: its version as GetVersionExA gives it, the temporary
 * folder, and the major file version of a module.
 */
#include <windows.h>

#include <vector>

#include "platform/win32/win32_platform.h"

namespace kx {

OsVersion Win32OsFacts::Version() const {
  OSVERSIONINFOA info{};
  info.dwOSVersionInfoSize = sizeof info;  // 148 bytes: the plain structure, as the original asks
  OsVersion v;
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"
  // On failure every field of v keeps its default value.
  if (!GetVersionExA(&info)) return v;
#pragma GCC diagnostic pop
  v.major = info.dwMajorVersion;
  v.minor = info.dwMinorVersion;
  v.build = info.dwBuildNumber;
  v.platform_id = info.dwPlatformId;
  v.service_pack = info.szCSDVersion;
  return v;
}

std::string Win32OsFacts::TempPath() const {
  char buffer[256] = {};
  const DWORD n = GetTempPathA(sizeof buffer, buffer);
  // A result of 256 or more is the size needed for a longer path that this buffer cannot hold, so
  // empty text is returned.
  if (n == 0 || n >= sizeof buffer) return {};
  return std::string(buffer);  // up to the first NUL
}

std::optional<std::uint32_t> Win32OsFacts::FileMajorVersion(const std::string& module) const {
  DWORD ignored = 0;
  const DWORD size = GetFileVersionInfoSizeA(module.c_str(), &ignored);
  if (size == 0) return std::nullopt;
  std::vector<char> block(size);
  if (!GetFileVersionInfoA(module.c_str(), 0, size, block.data())) return std::nullopt;
  VS_FIXEDFILEINFO* fixed = nullptr;
  UINT fixed_size = 0;
  char root[] = "\\";
  if (!VerQueryValueA(block.data(), root, reinterpret_cast<void**>(&fixed), &fixed_size) || fixed == nullptr) {
    return std::nullopt;
  }
  // The high word of the most significant half is the major part: version 6.1.7601.0 has a
  // dwFileVersionMS of 0x00060001, which gives 6.
  return HIWORD(fixed->dwFileVersionMS);
}

}  // namespace kx
