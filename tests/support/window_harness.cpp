/*
 * Builds every service a tool window needs from fakes, around one event loop chosen by
 * HarnessLoop. The loop and the socket API are declared before all other members, so they are
 * built first. Each later member takes references to them or to earlier members, and the
 * WindowContext, declared last, gathers references to all of them. The startup values are fixed
 * test values, and the clock starts at 9:00:00.
 */
#include "support/window_harness.h"

#include "platform/posix/event_loop_posix.h"
#include "platform/posix/sockets_posix.h"
#include "platform/virtual_event_loop.h"

namespace kx::test {
namespace {

// kRealSockets gives the poll() loop in virtual time, which jumps ahead after quiet_while with
// nothing to do. kRealTime gives the poll() loop on the wall clock, which ignores quiet_while. Any
// other kind gives the virtual loop.
std::unique_ptr<EventLoop> MakeLoop(HarnessLoop kind, std::chrono::milliseconds quiet_while) {
  if (kind == HarnessLoop::kRealSockets) {
    return std::make_unique<PosixEventLoop>(PosixEventLoop::Time::kVirtual, quiet_while);
  }
  if (kind == HarnessLoop::kRealTime) return std::make_unique<PosixEventLoop>(PosixEventLoop::Time::kReal);
  return std::make_unique<VirtualEventLoop>();
}

// The dynamic_cast yields null when the loop is the VirtualEventLoop.
std::unique_ptr<SocketApi> MakeSocketApi(EventLoop& loop) {
  // The shim tells the poll() loop what Winsock's own stack would know; the virtual loop refuses
  // every socket anyway.
  return std::make_unique<PosixSocketApi>(dynamic_cast<PosixEventLoop*>(&loop));
}

StartupValues TestValues() {
  StartupValues v;
  v.unique_id = "0123456789ABCDEF0123456789ABCDEF";
  v.ini_path = "C:\\TEMP\\kestrix.ini";
  v.heading_prefix = "Larkspur";
  v.dns_resolution_host = "www.larkspur.example";
  v.isp_server = "mail.larkspur.example";
  return v;
}

}  // namespace

// Uses PosixEventLoop's default quiet while, which only the kRealSockets loop takes.
WindowHarness::WindowHarness(HarnessLoop kind) : WindowHarness(kind, PosixEventLoop::kQuietWhile) {}

WindowHarness::WindowHarness(HarnessLoop kind, std::chrono::milliseconds quiet_while)
    : loop_(MakeLoop(kind, quiet_while)),
      socket_api_(MakeSocketApi(*loop_)),
      backend(*loop_),
      app(*loop_, backend, boxes),
      ui(backend, *loop_),
      docking(app),
      values(TestValues()),
      clock(*loop_, TimeOfDay{9, 0, 0}),
      runner(recorded_tools),
      console(*loop_, runner),
      sockets(*loop_, *socket_api_),
      context{
          .app = app,
          .docking = docking,
          .values = values,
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
      } {}

WindowHarness::~WindowHarness() = default;

}  // namespace kx::test
