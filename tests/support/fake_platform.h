#pragma once
// Fakes of the platform seam for the portable tier: plain state that a test sets and reads back.

#include <map>
#include <string>
#include <tuple>
#include <vector>

#include "platform/clock.h"
#include "platform/files.h"
#include "platform/message_box.h"
#include "platform/os_facts.h"
#include "platform/registry.h"
#include "platform/resources.h"

namespace kx::test {

class FakeRegistry : public Registry {
 public:
  long SetDword(RegistryRoot root, const std::string& key, const std::string& name, std::uint32_t value,
                std::uint32_t access) override;
  long SetString(RegistryRoot root, const std::string& key, const std::string& name,
                 const std::string& value) override;
  std::optional<std::uint32_t> GetDword(RegistryRoot root, const std::string& key,
                                        const std::string& name) const override;
  std::optional<std::string> GetString(RegistryRoot root, const std::string& key,
                                       const std::string& name) const override;
  long DeleteValue(RegistryRoot root, const std::string& key, const std::string& name) override;
  long CreateKey(RegistryRoot root, const std::string& key, std::uint32_t access) override;
  std::optional<std::vector<std::string>> SubKeyNames(RegistryRoot root, const std::string& key) const override;
  long DeleteKey(RegistryRoot root, const std::string& key) override;
  bool KeyExists(RegistryRoot root, const std::string& key) const;

  long fail_writes_with = 0;  // non-zero: every write answers this error (5 = access denied)
  std::uint32_t last_access = 0;
  // "key\\name" of every value written, in order.
  std::vector<std::string> value_writes;

 private:
  using Path = std::tuple<RegistryRoot, std::string, std::string>;
  using KeyPath = std::pair<RegistryRoot, std::string>;
  static Path Normalised(RegistryRoot root, const std::string& key, const std::string& name);
  // Creates the key and every key above it, keeping the case of names not seen before.
  void AddKey(RegistryRoot root, const std::string& key);
  std::map<Path, std::uint32_t> dwords_;
  std::map<Path, std::string> strings_;
  std::map<KeyPath, std::string> keys_;  // by lower-cased path: the path as first written
};

class FakeOsFacts : public OsFacts {
 public:
  OsVersion Version() const override { return version; }
  std::string TempPath() const override { return temp_path; }
  std::optional<std::uint32_t> FileMajorVersion(const std::string& module) const override;

  OsVersion version{5, 1, 2600, kPlatformWin32Nt, "Service Pack 3"};
  std::string temp_path = "C:\\TEMP\\";
  std::map<std::string, std::uint32_t> file_versions{{"shdocvw.dll", 6}};
};

struct ShownBox {
  std::string text;
  std::string title;
  std::uint32_t flags;
};

class FakeMessageBoxes : public MessageBoxes {
 public:
  int Show(const std::string& text, const std::string& title, std::uint32_t flags) override {
    shown.push_back({text, title, flags});
    return answer;
  }
  std::vector<ShownBox> shown;
  int answer = kIdOk;
};

class FakeResources : public ExecutableResources {
 public:
  std::optional<std::string> Load(const ResourceName& type, const ResourceName& name) const override;
  std::map<std::pair<ResourceName, ResourceName>, std::string> items;
};

// Paths are compared as the system does: without regard to case.
class FakeFiles : public Files {
 public:
  bool WriteAll(const std::string& path, const std::string& bytes) override;
  std::optional<std::string> ReadAll(const std::string& path) const override;
  bool Delete(const std::string& path) override;
  bool Exists(const std::string& path) const override;

  std::map<std::string, std::string> files;  // by lower-cased path
  bool fail_writes = false;
  int writes = 0;
};

// Virtual time: Sleep moves the clock instead of blocking.
class FakeClock : public Clock {
 public:
  TimeOfDay Now() const override;
  std::int64_t TickMs() const override { return now_ms; }
  void Sleep(std::chrono::milliseconds duration) override { now_ms += duration.count(); }

  std::int64_t now_ms = 0;
  int start_seconds = 9 * 3600;  // the time of day at now_ms = 0
};

}  // namespace kx::test
