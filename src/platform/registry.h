#pragma once
// The system registry, as the program needs it: a few typed reads and writes by key path.
// Results are the system's own error codes (0 = ERROR_SUCCESS) so that callers can follow the
// "passes only when the call returns ERROR_SUCCESS" rules exactly.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace kx {

enum class RegistryRoot { kClassesRoot, kCurrentUser, kLocalMachine };

inline constexpr long kRegistrySuccess = 0;

// Access rights used by the program when it creates keys.
inline constexpr std::uint32_t kKeyQueryValue = 0x0001;
inline constexpr std::uint32_t kKeySetValue = 0x0002;
inline constexpr std::uint32_t kKeyCreateSubKey = 0x0004;
inline constexpr std::uint32_t kKeyEnumerateSubKeys = 0x0008;
inline constexpr std::uint32_t kKeyNotify = 0x0010;
inline constexpr std::uint32_t kKeyCreateLink = 0x0020;
inline constexpr std::uint32_t kKeyAllButRead = 0x3F;  // the six rights above

class Registry {
 public:
  virtual ~Registry() = default;

  // Creates the key if needed (with `access`) and sets a REG_DWORD value. Returns the first
  // error of the create and the set, or kRegistrySuccess when both succeeded.
  virtual long SetDword(RegistryRoot root, const std::string& key, const std::string& name,
                        std::uint32_t value, std::uint32_t access = kKeyAllButRead) = 0;
  // Creates the key if needed and sets a REG_SZ value.
  virtual long SetString(RegistryRoot root, const std::string& key, const std::string& name,
                         const std::string& value) = 0;
  virtual std::optional<std::uint32_t> GetDword(RegistryRoot root, const std::string& key,
                                                const std::string& name) const = 0;
  virtual std::optional<std::string> GetString(RegistryRoot root, const std::string& key,
                                               const std::string& name) const = 0;
  virtual long DeleteValue(RegistryRoot root, const std::string& key, const std::string& name) = 0;

  // Opens the key, creating it if needed, with `access`.
  virtual long CreateKey(RegistryRoot root, const std::string& key, std::uint32_t access) = 0;
  // The names of the key's direct subkeys, in the system's order; nullopt when the key cannot be
  // opened or its subkeys not counted.
  virtual std::optional<std::vector<std::string>> SubKeyNames(RegistryRoot root, const std::string& key) const = 0;
  // Deletes a key that has no subkeys (and its values).
  virtual long DeleteKey(RegistryRoot root, const std::string& key) = 0;
};

}  // namespace kx
