/*
 * Reads, writes, deletes and tests for whole files through the Win32 file calls; each call opens
 * and closes its own handle through the owning wrapper, so no handle outlives the call.
 */
#include <windows.h>
#include <algorithm>

#include "platform/win32/unique_handle_win.h"
#include "platform/win32/win32_platform.h"

namespace kx {

bool Win32Files::WriteAll(const std::string& path, const std::string& bytes) {
  // CREATE_ALWAYS replaces an existing file's contents, and other handles may read the file while
  // it is being written.
  win32::UniqueKernelHandle file(CreateFileA(path.c_str(), GENERIC_WRITE, FILE_SHARE_READ, nullptr, CREATE_ALWAYS,
                                             FILE_ATTRIBUTE_NORMAL, nullptr));
  if (!file) return false;
  std::size_t done = 0;
  while (done < bytes.size()) {
    DWORD written = 0;
    // Each call writes at most 1 MiB, which also keeps the count within a DWORD, so a 3 MiB string
    // takes three calls.
    const DWORD chunk = static_cast<DWORD>(std::min<std::size_t>(bytes.size() - done, 1u << 20));
    // A zero count is treated as failure, so the loop cannot spin without making progress.
    if (!WriteFile(file.get(), bytes.data() + done, chunk, &written, nullptr) || written == 0) return false;
    done += written;
  }
  return true;
}

std::optional<std::string> Win32Files::ReadAll(const std::string& path) const {
  win32::UniqueKernelHandle file(CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                             OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
  if (!file) return std::nullopt;
  std::string out;
  char buffer[64 * 1024];
  DWORD got = 0;
  while (ReadFile(file.get(), buffer, sizeof buffer, &got, nullptr) && got > 0) out.append(buffer, got);
  return out;
}

bool Win32Files::Delete(const std::string& path) { return DeleteFileA(path.c_str()) != 0; }

bool Win32Files::Exists(const std::string& path) const {
  const DWORD attributes = GetFileAttributesA(path.c_str());
  return attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY);
}

}  // namespace kx
