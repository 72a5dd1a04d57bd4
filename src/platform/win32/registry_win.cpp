/*
 * Wraps the registry calls behind Win32Registry. Each root maps to a predefined key, writes open
 * or create the key before setting a value, and reads open it for query only. Every key handle is
 * held by a UniqueRegistryKey, so it closes when the function returns. Reads return nullopt on any
 * failure or type mismatch, while writes and deletes return the system's error code.
 */
#include <windows.h>
#include <cstring>
#include <vector>

#include "platform/win32/unique_handle_win.h"
#include "platform/win32/win32_platform.h"

namespace kx {
namespace {

HKEY RootHandle(RegistryRoot root) {
  switch (root) {
    case RegistryRoot::kClassesRoot: return HKEY_CLASSES_ROOT;
    case RegistryRoot::kCurrentUser: return HKEY_CURRENT_USER;
    case RegistryRoot::kLocalMachine: return HKEY_LOCAL_MACHINE;
  }
  // Reached only if root holds a value outside the three enumerators; the current user's hive is
  // then used.
  return HKEY_CURRENT_USER;
}

// RegCreateKeyExA opens the key if it exists and creates it otherwise; the result is the system's
// error code, ERROR_SUCCESS on success.
long OpenOrCreate(RegistryRoot root, const std::string& key, REGSAM access, win32::UniqueRegistryKey& out) {
  DWORD disposition = 0;
  // The class parameter is a non-const pointer, hence a writable empty array rather than a string
  // literal.
  char empty_class[] = "";
  return RegCreateKeyExA(RootHandle(root), key.c_str(), 0, empty_class, REG_OPTION_NON_VOLATILE, access, nullptr,
                         out.out(), &disposition);
}

long SetValue(RegistryRoot root, const std::string& key, const std::string& name, DWORD type, const void* data,
              DWORD size, REGSAM access) {
  win32::UniqueRegistryKey handle;
  if (const long rc = OpenOrCreate(root, key, access, handle); rc != ERROR_SUCCESS) return rc;
  return RegSetValueExA(handle.get(), name.c_str(), 0, type, static_cast<const BYTE*>(data), size);
}

// Two calls: the first asks only for the type and size, so a value of another type is refused
// before anything is read; the second fills a buffer of that size and rewrites size to the bytes
// actually returned.
std::optional<std::string> QueryRaw(RegistryRoot root, const std::string& key, const std::string& name,
                                    DWORD expected_type) {
  win32::UniqueRegistryKey handle;
  if (RegOpenKeyExA(RootHandle(root), key.c_str(), 0, KEY_QUERY_VALUE, handle.out()) != ERROR_SUCCESS) {
    return std::nullopt;
  }
  DWORD type = 0;
  DWORD size = 0;
  if (RegQueryValueExA(handle.get(), name.c_str(), nullptr, &type, nullptr, &size) != ERROR_SUCCESS ||
      type != expected_type) {
    return std::nullopt;
  }
  std::string data(size, '\0');
  if (RegQueryValueExA(handle.get(), name.c_str(), nullptr, &type, reinterpret_cast<BYTE*>(data.data()), &size) !=
      ERROR_SUCCESS) {
    return std::nullopt;
  }
  // The value may have shrunk between the two calls, so the string is trimmed to what came back;
  // if it grew, the second call fails and nullopt is returned.
  data.resize(size);
  return data;
}

}  // namespace

long Win32Registry::SetDword(RegistryRoot root, const std::string& key, const std::string& name, std::uint32_t value,
                             std::uint32_t access) {
  // Copied into a DWORD so exactly the 4 bytes a REG_DWORD holds are handed over.
  const DWORD data = value;
  return SetValue(root, key, name, REG_DWORD, &data, sizeof data, access);
}

long Win32Registry::SetString(RegistryRoot root, const std::string& key, const std::string& name,
                              const std::string& value) {
  // The size counts the terminating NUL: for "abc" 4 bytes are stored. The key is opened with
  // query and set rights only.
  return SetValue(root, key, name, REG_SZ, value.c_str(), static_cast<DWORD>(value.size() + 1),
                  KEY_QUERY_VALUE | KEY_SET_VALUE);
}

std::optional<std::uint32_t> Win32Registry::GetDword(RegistryRoot root, const std::string& key,
                                                     const std::string& name) const {
  const auto raw = QueryRaw(root, key, name, REG_DWORD);
  // A REG_DWORD stored with other than 4 bytes is refused rather than partly read.
  if (!raw || raw->size() != sizeof(DWORD)) return std::nullopt;
  DWORD value = 0;
  std::memcpy(&value, raw->data(), sizeof value);
  return value;
}

std::optional<std::string> Win32Registry::GetString(RegistryRoot root, const std::string& key,
                                                    const std::string& name) const {
  // REG_SZ is tried first, then REG_EXPAND_SZ, which comes back as stored, with no environment
  // variables expanded.
  auto raw = QueryRaw(root, key, name, REG_SZ);
  if (!raw) raw = QueryRaw(root, key, name, REG_EXPAND_SZ);
  if (!raw) return std::nullopt;
  // Stored strings usually end in a NUL counted in their size; cutting at the first NUL drops it
  // and anything after, e.g. the 4 bytes "abc\0" give "abc".
  if (const auto nul = raw->find('\0'); nul != std::string::npos) raw->resize(nul);
  return raw;
}

long Win32Registry::DeleteValue(RegistryRoot root, const std::string& key, const std::string& name) {
  win32::UniqueRegistryKey handle;
  if (const long rc = RegOpenKeyExA(RootHandle(root), key.c_str(), 0, KEY_SET_VALUE, handle.out());
      rc != ERROR_SUCCESS) {
    return rc;
  }
  return RegDeleteValueA(handle.get(), name.c_str());
}

// Creates the key if missing; the handle is closed at once, as only the result code is wanted.
long Win32Registry::CreateKey(RegistryRoot root, const std::string& key, std::uint32_t access) {
  win32::UniqueRegistryKey handle;
  return OpenOrCreate(root, key, access, handle);
}

// The buffer is sized once from the longest subkey name, reported without its NUL, hence the +1;
// names are then read by index.
std::optional<std::vector<std::string>> Win32Registry::SubKeyNames(RegistryRoot root, const std::string& key) const {
  win32::UniqueRegistryKey handle;
  if (RegOpenKeyExA(RootHandle(root), key.c_str(), 0, KEY_QUERY_VALUE | KEY_ENUMERATE_SUB_KEYS, handle.out()) !=
      ERROR_SUCCESS) {
    return std::nullopt;
  }
  DWORD count = 0;
  DWORD longest = 0;
  if (RegQueryInfoKeyA(handle.get(), nullptr, nullptr, nullptr, &count, &longest, nullptr, nullptr, nullptr, nullptr,
                       nullptr, nullptr) != ERROR_SUCCESS) {
    return std::nullopt;
  }
  std::vector<std::string> names;
  std::string buffer(longest + 1, '\0');
  for (DWORD i = 0; i < count; ++i) {
    // length goes both ways: it is reset each pass to the buffer size and comes back as the name's
    // length without its NUL.
    DWORD length = static_cast<DWORD>(buffer.size());
    // A name that cannot be read is passed over, as the others still count.
    if (RegEnumKeyExA(handle.get(), i, buffer.data(), &length, nullptr, nullptr, nullptr, nullptr) == ERROR_SUCCESS) {
      names.emplace_back(buffer.data(), length);
    }
  }
  return names;
}

long Win32Registry::DeleteKey(RegistryRoot root, const std::string& key) {
  // The system deletes only a key with no subkeys; its error code passes through.
  return RegDeleteKeyA(RootHandle(root), key.c_str());
}

}  // namespace kx
