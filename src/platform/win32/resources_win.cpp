/*
 * Loads a resource embedded in the running executable by type and name, each given as a number or
 * as text, and returns its bytes as a string, or nullopt when it is missing or cannot be locked.
 */
#include <windows.h>

#include "platform/win32/win32_platform.h"

namespace kx {
namespace {

// MAKEINTRESOURCE for numbers, the text itself for names.
struct ResourceArg {
  // ptr points into text for names, so the object must not be copied or moved once built.
  explicit ResourceArg(const ResourceName& name) {
    if (const int* id = std::get_if<int>(&name)) {
      ptr = MAKEINTRESOURCEA(*id);
    } else {
      text = std::get<std::string>(name);
      ptr = text.c_str();
    }
  }
  std::string text;
  LPCSTR ptr = nullptr;
};

}  // namespace

std::optional<std::string> Win32Resources::Load(const ResourceName& type, const ResourceName& name) const {
  const ResourceArg type_arg(type);
  const ResourceArg name_arg(name);
  HMODULE self = GetModuleHandleA(nullptr);
  HRSRC found = FindResourceA(self, name_arg.ptr, type_arg.ptr);
  if (found == nullptr) return std::nullopt;
  HGLOBAL loaded = LoadResource(self, found);
  const DWORD size = SizeofResource(self, found);
  const void* data = loaded ? LockResource(loaded) : nullptr;
  if (data == nullptr) return std::nullopt;
  return std::string(static_cast<const char*>(data), size);
}

}  // namespace kx
