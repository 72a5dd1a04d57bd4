// The program's entry: the real platform, the start sequence, then the launcher on the forms
// toolkit, all on one message loop until the last window closes.

#include <windows.h>

#include "net/msocket_support.h"
#include "platform/loop_clock.h"
#include "platform/win32/desktop_win.h"
#include "platform/win32/event_loop_win.h"
#include "platform/win32/handover_platform_win.h"
#include "platform/win32/number_format_win.h"
#include "platform/win32/sockets_win.h"
#include "platform/win32/system_platform_win.h"
#include "platform/win32/time_format_win.h"
#include "platform/win32/url_cache_win.h"
#include "platform/win32/win32_platform.h"
#include "startup/start_sequence.h"
#include "system/console_runner.h"
#include "ui/chrome/skin/skin.h"
#include "ui/docking/docking.h"
#include "ui/forms/application.h"
#include "ui/forms/win32/win32_backend.h"
#include "ui/launcher/launcher.h"

// Only the six start-up services exist while kx::Main runs; the loop and every other service are
// built only after it reports kStarted.
int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
  kx::Win32Registry registry;
  kx::Win32OsFacts os;
  kx::Win32Files files;
  kx::Win32MessageBoxes boxes;
  kx::Win32Resources resources;
  kx::Win32Clock wall_clock;
  const kx::StartupPlatform platform{resources, registry, os, files, boxes, wall_clock};

  // The values the start sequence returns in started.values go into the window context further
  // down.
  kx::StartResult started = kx::Main(platform, kx::ArgumentTextOf(kx::Win32CommandLine()));
  // Any outcome but kStarted ends the program here with exit code 0, before any window or loop is
  // made.
  if (started.outcome != kx::StartOutcome::kStarted) return 0;

  kx::Win32EventLoop loop;
  // The clock the windows see is built from the loop and the wall clock, so it can only be made
  // once the loop exists.
  kx::LoopClock clock(loop, wall_clock);
  kx::Win32TimeFormat time_format;
  // The system's own console tools, by full path: the program runs elevated.
  kx::Win32ProcessRunner tools;
  kx::ConsoleRunner console(loop, tools);
  kx::Win32NetworkParameters network_parameters;
  kx::Win32NetworkAdapters network_adapters;
  kx::Win32HostAddresses host_addresses;
  kx::Win32ComputerName computer_name;
  kx::Win32SystemShutdown shutdown;
  kx::Win32Shell shell;
  kx::Win32IcmpEcho icmp;
  kx::Win32SocketApi socket_api;
  // Socket support is driven by the same loop as everything else.
  kx::MSocketSupport sockets(loop, socket_api);
  kx::Win32ProfileWriter profile_writer;
  kx::Win32ShortPaths short_paths;
  kx::Win32Environment environment;
  kx::Win32ProgramStarter programs;
  kx::Win32Clipboard clipboard;
  kx::Win32FileDialogs file_dialogs;
  kx::Win32UrlCache url_cache;
  kx::Win32NumberFormat number_format;

  const kx::Skin skin(kx::KestrixSkin());
  kx::Win32Backend backend(loop, skin);
  // The application shows its message boxes through the same boxes object the start sequence used.
  kx::Application app(loop, backend, boxes);
  kx::Docking docking(app);
  // Every service above is declared before the launcher, so all of them outlive it.
  kx::WindowContext context{
      .app = app,
      .docking = docking,
      .values = started.values,
      .clock = clock,
      .time_format = time_format,
      .console = console,
      .registry = registry,
      .files = files,
      .os = os,
      .resources = resources,
      .network_parameters = network_parameters,
      .network_adapters = network_adapters,
      .host_addresses = host_addresses,
      .computer_name = computer_name,
      .shutdown = shutdown,
      .shell = shell,
      .icmp = icmp,
      .sockets = sockets,
      .profile_writer = profile_writer,
      .short_paths = short_paths,
      .environment = environment,
      .programs = programs,
      .clipboard = clipboard,
      .file_dialogs = file_dialogs,
      .url_cache = url_cache,
      .number_format = number_format,
  };
  {
    // The inner block destroys the launcher before the services and the loop it was given.
    kx::Launcher launcher(context);
    launcher.GetForm().Show();
    // If showing the form already ended the application, the loop is never entered.
    if (!app.Ended()) loop.Run();
  }
  return 0;
}
