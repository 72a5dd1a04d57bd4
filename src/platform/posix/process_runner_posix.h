#pragma once
// The process runner on Linux, so that native tests of the callers run real programs.

#include <string>
#include <string_view>
#include <vector>

#include "platform/process_runner.h"

namespace kx {

class PosixProcessRunner final : public ProcessRunner {
 public:
  // A bare program name is looked for in `tool_folder` only, never along PATH.
  explicit PosixProcessRunner(std::string tool_folder = "/usr/bin") : tool_folder_(std::move(tool_folder)) {}

  // The command line is cut into arguments by the Windows C runtime's rules. Standard input is
  // empty; output bytes are returned as they were written.
  ConsoleRun Run(const std::string& command_line) override;
  std::string ToolFolder() const override { return tool_folder_; }

 private:
  // The program's path: in the tool folder for a bare name, as given for an absolute path, empty
  // for anything else.
  std::string ProgramPath(const std::string& program) const;
  std::string tool_folder_;
};

// Arguments of a Windows command line as the C runtime gives them to main(): the program name up to
// the first blank (or within quotes), then blank-separated arguments where quotes group and
// backslashes escape only the quotes after them.
std::vector<std::string> SplitCommandLine(std::string_view command_line);

}  // namespace kx
