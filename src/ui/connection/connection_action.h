#pragma once
// What the Connection Tools' actions work with, and the shape of the timed ones: a step machine
// advanced by its timer, one step a tick, that says when it has come to its end.

#include <string>
#include <string_view>

#include "log/activity_log.h"
#include "system/network_facts.h"
#include "ui/chrome/window_context.h"

namespace kx {

struct ActionServices {
  WindowContext& context;
  ActivityLog& log;
  NetworkSources sources;
  bool nt5_or_later;
  bool windows_2000;

  // A console tool, run while the windows keep painting.
  ConsoleRun Run(const std::string& command_line) { return context.console.Run(command_line); }
  // Adds one timed row and shows the log with it.
  void Row(const std::string& message) {
    log.AddTimedRow(message);
    log.Render();
  }
};

class TimedAction {
 public:
  virtual ~TimedAction() = default;
  // Back to the first step, its working values cleared.
  virtual void Restart() = 0;
  // One tick: runs the step due. False once the action has ended, by its last step or early.
  virtual bool Step() = 0;
};

// An interface's name in a row's words: in double quotes, escaped (the user named it).
std::string QuotedName(std::string_view name);

}  // namespace kx
