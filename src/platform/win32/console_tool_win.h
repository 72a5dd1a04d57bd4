#pragma once
// The two halves of running a console tool: starting it with its output on a pipe, and reading
// that pipe until it breaks. Win32ProcessRunner does both in turn on the calling thread, which the
// program's ConsoleRunner makes a worker thread.

#include <windows.h>

#include <cstdint>
#include <optional>
#include <string>

#include "platform/win32/unique_handle_win.h"

namespace kx {

class RunningConsoleTool {
 public:
  // Starts the program named by `application` (a full path) with `command_line`, hidden, standard
  // output and standard error both on the write end of a new pipe, no standard input. Only that
  // write end is inherited (an explicit handle list), so that the tool, or whatever it leaves
  // running, holds none of the program's sockets, files or the pipe's read end. nullopt when the
  // pipe or the process cannot be made.
  static std::optional<RunningConsoleTool> Start(const std::string& application, const std::string& command_line);

  // Reads the pipe 256 bytes at a time until it breaks, that is until the tool and every process
  // that inherited its output have ended, and returns the text in the program's code page.
  std::string ReadOutput();
  // The tool's exit code, once it has ended.
  std::uint32_t ExitCode();

 private:
  RunningConsoleTool() = default;
  win32::UniqueKernelHandle read_end_;
  win32::UniqueKernelHandle process_;
  win32::UniqueKernelHandle thread_;
};

// Where a command line's program is: a bare file name ("netsh.exe") in `tool_folder`, an absolute
// path as it stands. Anything else (a relative path, nothing) names no program: empty.
std::string ProgramPathOf(const std::string& command_line, const std::string& tool_folder);

// The command line with its program replaced by `application` in quotes, the rest unchanged, so
// that the tool sees its own full name as its first argument whatever the line said.
std::string CommandLineFor(const std::string& command_line, const std::string& application);

}  // namespace kx
