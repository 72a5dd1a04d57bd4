/*
 * Reads a file whole in binary mode, and replaces a file by writing a temporary sibling, copying
 * the old file's permissions onto it and renaming it over the target. On a failed open, write or
 * rename, the error string is set and the temporary is removed.
 */
#include "atomic_file.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#ifdef _WIN32
#include <windows.h>
#endif

namespace kx::brand {

std::optional<std::string> ReadWholeFile(const std::string& path, std::string& error) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    error = "cannot open " + path + ": " + std::strerror(errno);
    return std::nullopt;
  }
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

bool ReplaceFileAtomically(const std::string& path, const std::string& bytes, std::string& error) {
  std::random_device device;
  // The suffix is a random number below 1000000, and the temporary sits in the target's own
  // directory, so the rename stays within one file system.
  const std::string temp = path + ".tmp" + std::to_string(device() % 1000000);
  {
    std::ofstream out(temp, std::ios::binary | std::ios::trunc);
    if (!out || !out.write(bytes.data(), static_cast<std::streamsize>(bytes.size())) || !out.flush()) {
      error = "cannot write " + temp + ": " + std::strerror(errno);
      // The stream is closed before the removal so the file is no longer held open.
      out.close();
      std::remove(temp.c_str());
      return false;
    }
  }
  // Keep the original's permissions (the executable bit on Linux).
  std::error_code ec;
  if (std::filesystem::exists(path, ec)) {
    // Errors here go to ec and are ignored: permissions are kept where possible but never fail the
    // replacement.
    std::filesystem::permissions(temp, std::filesystem::status(path, ec).permissions(), ec);
  }
#ifdef _WIN32
  const bool renamed = MoveFileExA(temp.c_str(), path.c_str(), MOVEFILE_REPLACE_EXISTING) != 0;
#else
  const bool renamed = std::rename(temp.c_str(), path.c_str()) == 0;
#endif
  if (!renamed) {
    error = "cannot replace " + path;
    std::remove(temp.c_str());
    return false;
  }
  return true;
}

}  // namespace kx::brand
