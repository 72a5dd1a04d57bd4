#pragma once
// The services every window of the program reaches, gathered once: built from the real platform
// by the program's entry (src/app/) and from fakes, or from real sockets and processes, by the
// tests' harness. Windows get everything through it; none reaches a global or the system. Also
// the launcher and the tool window it opened last (`CurrentToolWindow`).

#include "net/msocket_support.h"
#include "platform/clipboard.h"
#include "platform/clock.h"
#include "platform/computer_name.h"
#include "platform/environment.h"
#include "platform/file_dialogs.h"
#include "platform/files.h"
#include "platform/icmp_echo.h"
#include "platform/network_adapters.h"
#include "platform/network_sources.h"
#include "platform/number_format.h"
#include "platform/os_facts.h"
#include "platform/profile_writer.h"
#include "platform/program_starter.h"
#include "platform/registry.h"
#include "platform/resources.h"
#include "platform/shell.h"
#include "platform/short_paths.h"
#include "platform/system_shutdown.h"
#include "platform/time_format.h"
#include "platform/url_cache.h"
#include "startup/start_sequence.h"
#include "system/console_runner.h"
#include "ui/docking/docking.h"
#include "ui/forms/application.h"

namespace kx {

class Form;

struct WindowContext {
  // The event loop (app.Loop()), the windows and the message boxes (app.Boxes()).
  Application& app;
  Docking& docking;
  const StartupValues& values;
  // The time of day for log rows; its Sleep is a pause that keeps the windows painting.
  Clock& clock;
  const TimeFormat& time_format;
  // Console tools, run without freezing the windows (ConsoleRunner::Run).
  ConsoleRunner& console;
  Registry& registry;
  Files& files;
  const OsFacts& os;
  const ExecutableResources& resources;
  NetworkParameters& network_parameters;
  const NetworkAdapters& network_adapters;
  HostAddresses& host_addresses;
  const ComputerName& computer_name;
  SystemShutdown& shutdown;
  Shell& shell;
  IcmpEcho& icmp;
  // The process's one socket support object; every CSocket is made with it.
  MSocketSupport& sockets;
  // Handing a settings file to another program: INI writes, 8.3 paths, the environment, the start.
  ProfileWriter& profile_writer;
  const ShortPaths& short_paths;
  const Environment& environment;
  ProgramStarter& programs;
  // The clipboard (log copies, pasted addresses) and the save dialog (saved logs).
  Clipboard& clipboard;
  FileDialogs& file_dialogs;
  // The browser's URL cache (Clear Cache).
  UrlCache& url_cache;
  // The user's decimal separator, for sizes shown with decimals.
  const NumberFormat& number_format;

  Form* launcher = nullptr;
  Form* current_tool_window = nullptr;  // CurrentToolWindow: none until the launcher opens one
  // QuietCacheClear: set by the first quick fix, never cleared; from then on a cache clearing ends
  // without its success box.
  bool quiet_cache_clear = false;
};

// Runs at the end of a main window's unload: when it is the last loaded window, the temporary
// INI file goes and the application ends.
void EndIfLastWindow(WindowContext& context);

}  // namespace kx
