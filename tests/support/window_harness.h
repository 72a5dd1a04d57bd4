#pragma once
// A tool window's services for a headless test, built the way the program builds them but from
// fakes: the headless toolkit, the recorded console tools (or a scripted runner), a registry,
// files and system facts of the test's choosing, and virtual time.
//
// Two loops: the virtual loop (no network; deterministic), or the poll() loop in virtual time
// with real sockets, for windows that talk to real servers on loopback while their pauses and
// timer ticks cost no wall time, in the order real time gives them.

#include <memory>

#include "net/msocket_support.h"
#include "platform/loop_clock.h"
#include "platform/sockets.h"
#include "support/fake_handover_platform.h"
#include "support/fake_desktop.h"
#include "support/fake_number_format.h"
#include "support/fake_platform.h"
#include "support/fake_system_platform.h"
#include "support/fake_time_format.h"
#include "support/fake_url_cache.h"
#include "support/recorded_console.h"
#include "support/recorded_machine.h"
#include "system/console_runner.h"
#include "ui/chrome/window_context.h"
#include "ui/docking/docking.h"
#include "ui/forms/application.h"
#include "ui/forms/headless/headless_backend.h"
#include "ui/forms/headless/headless_driver.h"
#include "ui/forms/headless/scripted_message_boxes.h"

namespace kx::test {

// kRealTime: the poll() loop in real time with real sockets, for benchmarks that measure the pace
// real time gives.
enum class HarnessLoop { kVirtual, kRealSockets, kRealTime };

// Hands each command line to the runner chosen now: the recorded tools unless a test scripts
// its own outputs.
class RunnerSwitch : public ProcessRunner {
 public:
  explicit RunnerSwitch(ProcessRunner& initial) : target_(&initial) {}
  void Use(ProcessRunner& runner) { target_ = &runner; }
  ConsoleRun Run(const std::string& command_line) override { return target_->Run(command_line); }
  std::string ToolFolder() const override { return target_->ToolFolder(); }

 private:
  ProcessRunner* target_;
};

class WindowHarness {
 public:
  explicit WindowHarness(HarnessLoop kind = HarnessLoop::kVirtual);
  // kRealSockets with the given quiet while before virtual time jumps (see PosixEventLoop).
  WindowHarness(HarnessLoop kind, std::chrono::milliseconds quiet_while);
  ~WindowHarness();
  WindowHarness(const WindowHarness&) = delete;
  WindowHarness& operator=(const WindowHarness&) = delete;

  // Console tools answer from a recorded system ("xp", "win98", "xp-german", ...). Where the
  // recording has the machine's facts (the localized systems), the adapter list, network
  // parameters, host look-ups and echoes answer as on that machine too.
  void UseRecordedSystem(const std::string& scenario) {
    recorded_tools.set_scenario(scenario);
    runner.Use(recorded_tools);
    UseMachineFacts(scenario, {network_adapters, network_parameters, host_addresses, icmp});
  }
  // Console tools answer from `scripted_tools`' outputs.
  void UseScriptedTools() { runner.Use(scripted_tools); }

  EventLoop& Loop() { return *loop_; }

 private:
  std::unique_ptr<EventLoop> loop_;
  std::unique_ptr<SocketApi> socket_api_;

 public:
  HeadlessBackend backend;
  ScriptedMessageBoxes boxes;
  Application app;
  HeadlessDriver ui;
  Docking docking;
  StartupValues values;
  LoopClock clock;
  FakeTimeFormat time_format;
  recorded::RecordedConsoleRunner recorded_tools;
  FakeProcessRunner scripted_tools;
  RunnerSwitch runner;
  ConsoleRunner console;
  FakeRegistry registry;
  FakeFiles files;
  FakeOsFacts os;
  FakeResources resources;
  FakeNetworkParameters network_parameters;
  FakeNetworkAdapters network_adapters;
  FakeHostAddresses host_addresses;
  FakeComputerName computer_name;
  FakeSystemShutdown shutdown;
  FakeShell shell;
  FakeIcmpEcho icmp;
  MSocketSupport sockets;
  FakeProfileWriter profile_writer{files};
  FakeShortPaths short_paths{files};
  FakeEnvironment environment;
  FakeProgramStarter programs;
  FakeClipboard clipboard;
  FakeFileDialogs file_dialogs;
  FakeUrlCache url_cache;
  FakeNumberFormat number_format;
  WindowContext context;
};

}  // namespace kx::test
