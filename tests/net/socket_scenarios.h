#pragma once
// The one table of socket-layer scenarios, run by the native test programs on the poll() loop and
// by the Windows ones under Wine on the Win32 loop.

#include <string>
#include <vector>

#include "net/socket_world.h"

namespace kx::test {

struct SocketScenario {
  std::string name;
  // Looks names up: runs only in the network sandbox, whose stub DNS knows the test names.
  bool needs_resolver = false;
  void (*run)(SocketWorld& world) = nullptr;
};

std::vector<SocketScenario> SocketScenarios(bool needs_resolver);

}  // namespace kx::test
