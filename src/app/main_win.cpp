// The program's entry: the real platform, the start sequence, then the launcher.

#include <windows.h>

#include "app/placeholder_launcher.h"
#include "platform/win32/win32_platform.h"
#include "startup/start_sequence.h"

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
  return kx::RunPlaceholderLauncher(started.values, files);
}
