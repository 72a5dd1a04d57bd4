#include "platform/win32/system_library_win.h"

#include <map>
#include <mutex>
#include <string>

namespace kx::win32 {

HMODULE SystemModule(const char* dll) {
  // The process's own table of what it loaded this way, like the loader's table of imports.
  static std::mutex mutex;
  static std::map<std::string, HMODULE> loaded;
  std::lock_guard lock(mutex);
  const auto it = loaded.find(dll);
  if (it != loaded.end()) return it->second;
  HMODULE module = LoadLibraryExA(dll, nullptr, LOAD_LIBRARY_SEARCH_SYSTEM32);
  loaded.emplace(dll, module);
  return module;
}

}  // namespace kx::win32
