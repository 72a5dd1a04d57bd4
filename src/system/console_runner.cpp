#include "system/console_runner.h"

#include "platform/wait_for.h"

namespace kx {

ConsoleRun ConsoleRunner::Run(const std::string& command_line) {
  return WaitFor(loop_, [&runner = runner_, command_line]() -> ConsoleRun {
    try {
      return runner.Run(command_line);
    } catch (...) {
      return ConsoleRun{};  // a runner that throws did not start the tool
    }
  });
}

}  // namespace kx
