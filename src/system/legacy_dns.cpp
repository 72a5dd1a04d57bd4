/*
 * Points the legacy TCP/IP stack at two DNS servers by writing three values under its registry
 * key.
 */
#include "system/legacy_dns.h"

#include "system/network_facts.h"

namespace kx {

bool SetLegacyDnsServers(Registry& registry, const ComputerName& computer, const std::string& primary,
                         const std::string& secondary) {
  constexpr auto root = RegistryRoot::kLocalMachine;
  return registry.SetString(root, kLegacyTcpIpKey, "HostName", GetComputerNameText(computer)) == kRegistrySuccess &&
         registry.SetString(root, kLegacyTcpIpKey, "NameServer", primary + "," + secondary) == kRegistrySuccess &&
         registry.SetDword(root, kLegacyTcpIpKey, "EnableDNS", 1, kKeyAllButRead) == kRegistrySuccess;
}

}  // namespace kx
