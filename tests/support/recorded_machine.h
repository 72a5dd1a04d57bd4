#pragma once
// A recorded machine's system services as fakes: what its adapter list, network parameters,
// resolver and echo service answer, so that they agree with what its recorded tools print.

#include <string_view>

#include "support/fake_system_platform.h"
#include "support/recorded_console.h"

namespace kx::test {

struct MachineFakes {
  FakeNetworkAdapters& adapters;
  FakeNetworkParameters& parameters;
  FakeHostAddresses& hosts;
  FakeIcmpEcho& icmp;
};

// Sets the fakes to the scenario's facts; false (and nothing changed) when it records none.
bool UseMachineFacts(std::string_view scenario, const MachineFakes& fakes);

}  // namespace kx::test
