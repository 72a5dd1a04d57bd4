#pragma once
// The process runner on Linux, so that native tests of the callers run real programs.

#include <string>
#include <string_view>
#include <vector>

#include "platform/process_runner.h"

namespace kx {

class PosixProcessRunner final : public ProcessRunner {
 public:
  // `first_directories` are searched for the program before PATH, the way Windows looks in the
  // program's own directory first.
  explicit PosixProcessRunner(std::vector<std::string> first_directories = {})
      : first_directories_(std::move(first_directories)) {}

  // The command line is cut into arguments by the Windows C runtime's rules. Standard input is
  // empty; output bytes are returned as they were written.
  std::string Run(const std::string& command_line) override;

 private:
  std::string ProgramPath(const std::string& program) const;
  std::vector<std::string> first_directories_;
};

// Arguments of a Windows command line as the C runtime gives them to main(): the program name up to
// the first blank (or within quotes), then blank-separated arguments where quotes group and
// backslashes escape only the quotes after them.
std::vector<std::string> SplitCommandLine(std::string_view command_line);

}  // namespace kx
