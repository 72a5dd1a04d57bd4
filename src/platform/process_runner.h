#pragma once
// Running a console program and collecting what it prints.

#include <string>

namespace kx {

class ProcessRunner {
 public:
  virtual ~ProcessRunner() = default;

  // Runs `command_line` as one text handed whole to the system's process creation, so the program
  // is found by the system's own search (on Windows the program's directory comes first). No window
  // is shown and nothing is typed in. Returns everything the program, and every process that
  // inherited its output, wrote to standard output and standard error, in the order written, as
  // text in the program's own code page. Returns once the last of those writers has closed its end;
  // there is no time limit and no exit code. A program that cannot be started gives the empty text,
  // like a program that prints nothing.
  //
  // This call blocks its caller. A mode that keeps windows painted while a tool runs is a matter for
  // the implementation behind this interface; callers stay the same.
  virtual std::string Run(const std::string& command_line) = 0;
};

}  // namespace kx
