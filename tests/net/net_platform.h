#pragma once
// The real event loop and socket shim of the platform the test program is built for: the poll()
// loop natively, the Win32 message loop with its hidden window under Wine. Tests written against
// this header run unchanged on both.

#include <memory>
#include <string>

#include "platform/event_loop.h"
#include "platform/sockets.h"

namespace kx::test {

struct NetPlatform {
  std::unique_ptr<EventLoop> loop;
  std::unique_ptr<SocketApi> sockets;       // the shim the loop watches
  std::unique_ptr<SocketApi> peer_sockets;  // for peers on their own threads
};

NetPlatform MakeNetPlatform();

// "posix" or "win32", for messages.
std::string NetPlatformName();

}  // namespace kx::test
