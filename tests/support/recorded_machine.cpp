/*
 * Loads a scenario's recorded machine facts into the fakes, replacing the adapters, DNS servers
 * and host names. When there are no facts, it returns false and leaves the fakes untouched.
 */
#include "support/recorded_machine.h"

#include <cstring>

namespace kx::test {

bool UseMachineFacts(std::string_view scenario, const MachineFakes& fakes) {
  const auto facts = recorded::Facts(scenario);
  if (!facts) return false;
  fakes.adapters.adapters = facts->adapters;
  fakes.parameters.listing = {kNetworkBufferOverflow, kNetworkSuccess, facts->dns_servers};
  fakes.hosts.hosts.clear();
  for (const auto& [name, address] : facts->names) {
    const std::uint32_t value = EchoAddress(address);
    // Each address is stored as its four raw bytes, in the order EchoAddress gives them.
    std::string bytes(sizeof value, '\0');
    std::memcpy(bytes.data(), &value, sizeof value);
    fakes.hosts.hosts[name].push_back(bytes);
  }
  for (const auto& [address, answered] : facts->echoes) fakes.icmp.AnswerShare(EchoAddress(address), answered);
  return true;
}

}  // namespace kx::test
