/*
 * Implements the Files interface with standard streams and POSIX calls. Writes and reads move
 * whole files as binary, deletion uses unlink, and only a regular file counts as existing.
 */
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <sstream>

#include "platform/posix/posix_platform.h"

namespace kx {

bool PosixFiles::WriteAll(const std::string& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  if (!out) return false;
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  // The stream's error state is sticky, so a failed write also makes this return false.
  return static_cast<bool>(out.flush());
}

std::optional<std::string> PosixFiles::ReadAll(const std::string& path) const {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

bool PosixFiles::Delete(const std::string& path) { return ::unlink(path.c_str()) == 0; }

bool PosixFiles::Exists(const std::string& path) const {
  struct stat st {};
  // A directory or other non-regular path answers false even though it exists.
  return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

}  // namespace kx
