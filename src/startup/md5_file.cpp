// The file digest, apart from the rest of MD5: it brings in the standard file streams, which a
// program that only digests text (kestrix.exe) then need not carry.

#include <fstream>

#include "startup/md5.h"

namespace kx {

std::optional<std::string> MD5::DigestFileToHexStr(const std::string& file_name) {
  MD5Init();
  std::ifstream in(file_name, std::ios::binary);
  if (!in) return std::nullopt;
  std::uint8_t chunk[64 * 1024];
  while (in) {
    in.read(reinterpret_cast<char*>(chunk), sizeof chunk);
    const auto got = in.gcount();
    if (got <= 0) break;
    MD5Update(static_cast<std::int32_t>(got), chunk);
  }
  // The end of the file sets eof; a read that failed (a folder, a device error) sets bad.
  if (in.bad()) return std::nullopt;
  MD5Final();
  return GetValues();
}

}  // namespace kx
