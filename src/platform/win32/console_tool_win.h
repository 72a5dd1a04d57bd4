#pragma once
// The two halves of running a console tool: starting it with its output on a pipe, and reading
// that pipe until it breaks. Win32ProcessRunner does both in turn on the calling thread; a runner
// that keeps windows painted meanwhile would read on a worker thread and pump paint messages
// until the reading ends, with the same callers.

#include <windows.h>

#include <optional>
#include <string>

#include "platform/win32/unique_handle_win.h"

namespace kx {

class RunningConsoleTool {
 public:
  // Starts the command line hidden, standard output and standard error both on the write end of a
  // new inheritable pipe, no standard input. nullopt when the pipe or the process cannot be made.
  static std::optional<RunningConsoleTool> Start(const std::string& command_line);

  // Reads the pipe 256 bytes at a time until it breaks, that is until the tool and every process
  // that inherited its output have ended, and returns the text in the program's code page.
  std::string ReadOutput();

 private:
  RunningConsoleTool() = default;
  win32::UniqueKernelHandle read_end_;
  win32::UniqueKernelHandle process_;
  win32::UniqueKernelHandle thread_;
};

}  // namespace kx
