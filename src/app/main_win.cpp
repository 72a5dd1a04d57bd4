// The program's entry: the real platform, the start sequence, then the launcher on the forms
// toolkit, all on one message loop until the last window closes.

#include <windows.h>

#include "platform/win32/event_loop_win.h"
#include "platform/win32/win32_platform.h"
#include "startup/start_sequence.h"
#include "ui/chrome/skin/skin.h"
#include "ui/docking/docking.h"
#include "ui/forms/application.h"
#include "ui/forms/win32/win32_backend.h"
#include "ui/launcher/launcher.h"

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
  kx::Win32Registry registry;
  kx::Win32OsFacts os;
  kx::Win32Files files;
  kx::Win32MessageBoxes boxes;
  kx::Win32Resources resources;
  kx::Win32Clock clock;
  const kx::StartupPlatform platform{resources, registry, os, files, boxes, clock};

  kx::StartResult started = kx::Main(platform, kx::ArgumentTextOf(kx::Win32CommandLine()));
  if (started.outcome != kx::StartOutcome::kStarted) return 0;

  kx::Win32EventLoop loop;
  const kx::Skin skin(kx::KestrixSkin());
  kx::Win32Backend backend(loop, skin);
  kx::Application app(loop, backend, boxes);
  kx::Docking docking(app);
  kx::WindowContext context{app, docking, started.values, files, os};
  {
    kx::Launcher launcher(context);
    launcher.GetForm().Show();
    if (!app.Ended()) loop.Run();
  }
  return 0;
}
