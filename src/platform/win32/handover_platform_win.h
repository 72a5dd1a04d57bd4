#pragma once
// The real seams for handing a settings file to another program: the system's profile writer,
// short paths, environment expansion and program start. Declarations only: no Win32 type here.

#include "platform/environment.h"
#include "platform/profile_writer.h"
#include "platform/program_starter.h"
#include "platform/short_paths.h"

namespace kx {

// WritePrivateProfileStringA and WritePrivateProfileSectionA.
class Win32ProfileWriter final : public ProfileWriter {
 public:
  bool WriteString(const std::string& path, const std::string& section, const std::string& key,
                   const std::string& value) override;
  bool WriteSection(const std::string& path, const std::string& section,
                    const std::vector<std::string>& lines) override;
};

// GetShortPathNameA with a 260-character buffer.
class Win32ShortPaths final : public ShortPaths {
 public:
  std::string ShortPathOf(const std::string& path) const override;
};

// ExpandEnvironmentStringsA, with the size a first call reports.
class Win32Environment final : public Environment {
 public:
  std::string Expand(const std::string& text) const override;
};

// CreateProcessA with the program named explicitly, so that no search order is involved.
class Win32ProgramStarter final : public ProgramStarter {
 public:
  std::unique_ptr<StartedProgram> Start(const std::string& program, const std::string& command_line) override;
};

}  // namespace kx
