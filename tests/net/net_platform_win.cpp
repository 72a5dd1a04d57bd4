/*
 * Builds the Win32 platform: a message loop and two separate socket shims, neither given the loop,
 * one for the objects under test and one for peer threads.
 */
#include "net/net_platform.h"

#include "platform/win32/event_loop_win.h"
#include "platform/win32/sockets_win.h"

namespace kx::test {

NetPlatform MakeNetPlatform() {
  NetPlatform platform;
  platform.loop = std::make_unique<Win32EventLoop>();
  platform.sockets = std::make_unique<Win32SocketApi>();
  platform.peer_sockets = std::make_unique<Win32SocketApi>();
  return platform;
}

std::string NetPlatformName() {
  return "win32";
}

}  // namespace kx::test
