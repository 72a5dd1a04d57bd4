#pragma once
// The real platform on Windows. Declarations only: no Win32 type appears here.

#include "platform/clock.h"
#include "platform/files.h"
#include "platform/message_box.h"
#include "platform/os_facts.h"
#include "platform/registry.h"
#include "platform/resources.h"

namespace kx {

class Win32Registry final : public Registry {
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
};

class Win32OsFacts final : public OsFacts {
 public:
  OsVersion Version() const override;
  std::string TempPath() const override;
  std::optional<std::uint32_t> FileMajorVersion(const std::string& module) const override;
};

class Win32MessageBoxes final : public MessageBoxes {
 public:
  int Show(const std::string& text, const std::string& title, std::uint32_t flags) override;
};

// Resources of the running executable.
class Win32Resources final : public ExecutableResources {
 public:
  std::optional<std::string> Load(const ResourceName& type, const ResourceName& name) const override;
};

class Win32Files final : public Files {
 public:
  bool WriteAll(const std::string& path, const std::string& bytes) override;
  std::optional<std::string> ReadAll(const std::string& path) const override;
  bool Delete(const std::string& path) override;
  bool Exists(const std::string& path) const override;
};

class Win32Clock final : public Clock {
 public:
  TimeOfDay Now() const override;
  std::int64_t TickMs() const override;
  void Sleep(std::chrono::milliseconds duration) override;
};

// The full command line as the system gives it (GetCommandLineA).
std::string Win32CommandLine();

}  // namespace kx
