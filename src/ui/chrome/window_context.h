#pragma once
// What every window of the program reaches: the toolkit, the docking table, the start-up values,
// the files and system facts, the launcher and the tool window it opened last
// (`CurrentToolWindow`). One per process, handed down from the program's entry.

#include "platform/files.h"
#include "platform/os_facts.h"
#include "startup/start_sequence.h"
#include "ui/docking/docking.h"
#include "ui/forms/application.h"

namespace kx {

class Form;

struct WindowContext {
  Application& app;
  Docking& docking;
  const StartupValues& values;
  Files& files;
  const OsFacts& os;
  Form* launcher = nullptr;
  Form* current_tool_window = nullptr;  // CurrentToolWindow: none until the launcher opens one
};

// Runs at the end of a main window's unload: when it is the last loaded window, the temporary
// INI file goes and the application ends.
void EndIfLastWindow(WindowContext& context);

}  // namespace kx
