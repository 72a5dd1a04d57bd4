#pragma once
// Running a console program and collecting what it prints.

#include <cstdint>
#include <string>

namespace kx {

// What one run of a console program gave.
struct ConsoleRun {
  // False when the program could not be started at all (missing, not a program, no pipe): the
  // text is then empty, which is not the same as a program that ran and printed nothing.
  bool started = false;
  // Everything the program, and every process that inherited its output, wrote to standard output
  // and standard error, in the order written, as text in the program's own code page.
  std::string output;
  std::uint32_t exit_code = 0;  // meaningful when started
};

class ProcessRunner {
 public:
  virtual ~ProcessRunner() = default;

  // Runs `command_line` hidden, with nothing typed in, and returns once the last writer of its
  // output has closed its end; there is no time limit. The program runs elevated with the
  // program's rights, so it is never found through the system's search order: a bare file name
  // at the start of the command line ("ipconfig.exe /flushdns") names a program in ToolFolder(),
  // a full path names itself. The command line is otherwise handed over unchanged.
  //
  // Blocks the calling thread. May be called from any thread, one call at a time; the program's
  // windows reach it through RunConsoleCommand, which waits without freezing them.
  virtual ConsoleRun Run(const std::string& command_line) = 0;

  // The folder the console tools come from: the system's own folder in the shipped program.
  virtual std::string ToolFolder() const = 0;
};

}  // namespace kx
