/*
 * Implements the in-memory fakes of the platform seams. Registry keys, value names, file paths and
 * module names are lowercased before lookup, so those lookups ignore case, while registry keys
 * keep their first spelling for listing. Registry writes return fail_writes_with whenever it is
 * non-zero. The file fake counts writes even when they fail, so tests can tell whether a write was
 * attempted.
 */
#include "support/fake_platform.h"

#include <algorithm>
#include <cctype>

namespace kx::test {
namespace {

std::string Lower(std::string s) {
  std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return s;
}

}  // namespace

// The root stays as given, while key and value name are lowercased, so a value set under one
// spelling is found under any other.
FakeRegistry::Path FakeRegistry::Normalised(RegistryRoot root, const std::string& key, const std::string& name) {
  return {root, Lower(key), Lower(name)};
}

long FakeRegistry::SetDword(RegistryRoot root, const std::string& key, const std::string& name, std::uint32_t value,
                            std::uint32_t access) {
  // The access mask is recorded before the failure check, so even a refused write leaves it for
  // the test.
  last_access = access;
  if (fail_writes_with != 0) return fail_writes_with;
  AddKey(root, key);
  dwords_[Normalised(root, key, name)] = value;
  // value_writes keeps the caller's spelling and order, one entry for each successful write.
  value_writes.push_back(key + "\\" + name);
  return kRegistrySuccess;
}

long FakeRegistry::SetString(RegistryRoot root, const std::string& key, const std::string& name,
                             const std::string& value) {
  if (fail_writes_with != 0) return fail_writes_with;
  AddKey(root, key);
  strings_[Normalised(root, key, name)] = value;
  value_writes.push_back(key + "\\" + name);
  return kRegistrySuccess;
}

std::optional<std::uint32_t> FakeRegistry::GetDword(RegistryRoot root, const std::string& key,
                                                    const std::string& name) const {
  const auto it = dwords_.find(Normalised(root, key, name));
  if (it == dwords_.end()) return std::nullopt;
  return it->second;
}

std::optional<std::string> FakeRegistry::GetString(RegistryRoot root, const std::string& key,
                                                   const std::string& name) const {
  const auto it = strings_.find(Normalised(root, key, name));
  if (it == strings_.end()) return std::nullopt;
  return it->second;
}

long FakeRegistry::DeleteValue(RegistryRoot root, const std::string& key, const std::string& name) {
  if (fail_writes_with != 0) return fail_writes_with;
  const auto path = Normalised(root, key, name);
  // Both maps are tried, so a value held as a DWORD or as a string is removed. The answer is 2
  // when neither held it.
  const bool erased = dwords_.erase(path) + strings_.erase(path) > 0;
  return erased ? kRegistrySuccess : 2;  // ERROR_FILE_NOT_FOUND
}

void FakeRegistry::AddKey(RegistryRoot root, const std::string& key) {
  // Adds every ancestor path as well: for A\B\C it adds A, A\B and A\B\C. try_emplace keeps the
  // first spelling seen for each lowercased path.
  for (std::size_t end = key.find('\\');; end = key.find('\\', end + 1)) {
    const std::string path = key.substr(0, end);
    keys_.try_emplace({root, Lower(path)}, path);
    if (end == std::string::npos) break;
  }
}

bool FakeRegistry::KeyExists(RegistryRoot root, const std::string& key) const {
  return keys_.contains({root, Lower(key)});
}

long FakeRegistry::CreateKey(RegistryRoot root, const std::string& key, std::uint32_t access) {
  last_access = access;
  if (fail_writes_with != 0) return fail_writes_with;
  AddKey(root, key);
  return kRegistrySuccess;
}

std::optional<std::vector<std::string>> FakeRegistry::SubKeyNames(RegistryRoot root, const std::string& key) const {
  if (!KeyExists(root, key)) return std::nullopt;
  const std::string prefix = Lower(key) + "\\";
  std::vector<std::string> names;
  for (const auto& [path, original] : keys_) {
    // Only direct children are listed. The lowercased key plus a backslash must start the entry,
    // and the rest must hold no further backslash. The name is cut from the stored spelling, which
    // is as long as the lowercased path.
    if (path.first != root || !path.second.starts_with(prefix)) continue;
    const std::string rest = original.substr(prefix.size());
    if (rest.find('\\') == std::string::npos) names.push_back(rest);
  }
  return names;
}

long FakeRegistry::DeleteKey(RegistryRoot root, const std::string& key) {
  if (fail_writes_with != 0) return fail_writes_with;
  if (!KeyExists(root, key)) return 2;                                                // ERROR_FILE_NOT_FOUND
  // A key with subkeys is refused with 5. When deletion goes ahead, the values held directly under
  // the key go with it.
  if (const auto below = SubKeyNames(root, key); below && !below->empty()) return 5;  // ERROR_ACCESS_DENIED
  keys_.erase({root, Lower(key)});
  const std::string lower = Lower(key);
  // Values under deeper keys that share this prefix are kept, since the key must match exactly.
  std::erase_if(dwords_, [&](const auto& v) { return std::get<0>(v.first) == root && std::get<1>(v.first) == lower; });
  std::erase_if(strings_, [&](const auto& v) { return std::get<0>(v.first) == root && std::get<1>(v.first) == lower; });
  return kRegistrySuccess;
}

std::optional<std::uint32_t> FakeOsFacts::FileMajorVersion(const std::string& module) const {
  // The module name is lowercased, so file_versions must use lower-case keys to be found.
  const auto it = file_versions.find(Lower(module));
  if (it == file_versions.end()) return std::nullopt;
  return it->second;
}

std::optional<std::string> FakeResources::Load(const ResourceName& type, const ResourceName& name) const {
  // Resource type and name are matched exactly, with no case folding.
  const auto it = items.find({type, name});
  if (it == items.end()) return std::nullopt;
  return it->second;
}

bool FakeFiles::WriteAll(const std::string& path, const std::string& bytes) {
  // Counted before the failure check, so a failed write still counts.
  ++writes;
  if (fail_writes) return false;
  files[Lower(path)] = bytes;
  return true;
}

std::optional<std::string> FakeFiles::ReadAll(const std::string& path) const {
  const auto it = files.find(Lower(path));
  if (it == files.end()) return std::nullopt;
  return it->second;
}

bool FakeFiles::Delete(const std::string& path) { return files.erase(Lower(path)) > 0; }

bool FakeFiles::Exists(const std::string& path) const { return files.count(Lower(path)) > 0; }

TimeOfDay FakeClock::Now() const {
  // The seconds wrap at midnight, and now_ms drops its part below a second. With start_seconds
  // 86399 and now_ms 2500, s is 1, giving 0:00:01.
  const int s = static_cast<int>((start_seconds + now_ms / 1000) % 86400);
  return {s / 3600, s / 60 % 60, s % 60};
}

}  // namespace kx::test
