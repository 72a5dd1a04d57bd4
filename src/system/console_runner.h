#pragma once
// The one place where the program starts a console tool.

#include <string>

#include "platform/process_runner.h"

namespace kx {

// Runs the command line hidden and returns what the tool printed (standard output and standard
// error interleaved as written), once it and everything it started with its output have finished.
// The empty text when the tool cannot be started. See ProcessRunner::Run.
inline std::string RunConsoleCommand(ProcessRunner& runner, const std::string& command_line) {
  return runner.Run(command_line);
}

}  // namespace kx
