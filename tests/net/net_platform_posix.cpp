/*
 * Builds the native platform: one poll() loop, a socket shim tied to that loop for the objects
 * under test, and a separate unattached shim for peer threads.
 */
#include "net/net_platform.h"

#include "platform/posix/event_loop_posix.h"
#include "platform/posix/sockets_posix.h"

namespace kx::test {

NetPlatform MakeNetPlatform() {
  NetPlatform platform;
  auto loop = std::make_unique<PosixEventLoop>();
  platform.sockets = std::make_unique<PosixSocketApi>(loop.get());
  platform.peer_sockets = std::make_unique<PosixSocketApi>();
  platform.loop = std::move(loop);
  return platform;
}

std::string NetPlatformName() {
  return "posix";
}

}  // namespace kx::test
