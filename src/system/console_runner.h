#pragma once
// The one place where the program's windows start a console tool. The tool runs on a worker
// thread while the event loop waits (see EventLoop::Wait): the windows keep painting and can be
// moved, input to them is set aside, and nothing else of the program runs until the tool is done,
// so the order of events is the one of a call that blocks.

#include <string>

#include "platform/event_loop.h"
#include "platform/process_runner.h"

namespace kx {

class ConsoleRunner {
 public:
  ConsoleRunner(EventLoop& loop, ProcessRunner& runner) : loop_(loop), runner_(runner) {}

  // Whether the tool started, what it printed and its exit code.
  ConsoleRun Run(const std::string& command_line);

  // What the tool printed (standard output and standard error interleaved as written), once it
  // and everything it started with its output have finished; the empty text when it could not be
  // started.
  std::string RunConsoleCommand(const std::string& command_line) { return Run(command_line).output; }

  ProcessRunner& Runner() { return runner_; }
  // The loop the runner waits on; other blocking look-ups of the network facts wait on it too.
  EventLoop& Loop() { return loop_; }

 private:
  EventLoop& loop_;
  ProcessRunner& runner_;
};

}  // namespace kx
