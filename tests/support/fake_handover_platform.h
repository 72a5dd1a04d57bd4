#pragma once
// Fakes of the seams for handing a file to another program: the profile writer (over FakeFiles,
// with the system writer's editing rules), short paths, the environment and program start.

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/environment.h"
#include "platform/profile_writer.h"
#include "platform/program_starter.h"
#include "platform/short_paths.h"
#include "support/fake_platform.h"

namespace kx::test {

class FakeProfileWriter : public ProfileWriter {
 public:
  explicit FakeProfileWriter(FakeFiles& files) : files_(files) {}
  bool WriteString(const std::string& path, const std::string& section, const std::string& key,
                   const std::string& value) override;
  bool WriteSection(const std::string& path, const std::string& section,
                    const std::vector<std::string>& lines) override;

  int writes = 0;
  int fail_from = 0;  // non-zero: this write (counted from 1) and every later one fail

 private:
  bool Counted();
  FakeFiles& files_;
};

// A path in a folder that the files know a short form of (FakeFiles::short_folders) gets it; any
// other path stays as it is; a missing file has none.
class FakeShortPaths : public ShortPaths {
 public:
  explicit FakeShortPaths(const FakeFiles& files) : files_(files) {}
  std::string ShortPathOf(const std::string& path) const override;

 private:
  const FakeFiles& files_;
};

// Expands "%NAME%" from `variables` (names without regard to case); unknown names stay.
class FakeEnvironment : public Environment {
 public:
  std::string Expand(const std::string& text) const override;
  std::map<std::string, std::string> variables;
};

// Starts nothing: keeps what it was asked to start; each started program ends when the test says.
class FakeProgramStarter : public ProgramStarter {
 public:
  struct Started {
    std::string program;
    std::string command_line;
    std::uint32_t task_id = 0;
    std::shared_ptr<bool> ended;
  };
  std::unique_ptr<StartedProgram> Start(const std::string& program, const std::string& command_line) override;
  // Ends the program started as number `n` (from 0).
  void End(std::size_t n) { *started.at(n).ended = true; }

  std::vector<Started> started;
  bool refuse = false;  // every start fails, as for a program that is not there
};

}  // namespace kx::test
