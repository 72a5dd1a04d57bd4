#include "system/network_facts.h"

#include "system/console_commands.h"
#include "system/console_output.h"
#include "system/console_runner.h"

namespace kx {
namespace {

constexpr std::size_t kMostDnsServers = 2;

std::string DottedDecimal(const std::string& address_bytes) {
  std::string dotted;
  for (unsigned char byte : address_bytes) {
    if (!dotted.empty()) dotted += '.';
    dotted += std::to_string(byte);
  }
  return dotted;
}

}  // namespace

std::string GetDefaultGateway(ConsoleRunner& console) {
  return FindDefaultGateway(console.RunConsoleCommand(kIpconfigCommand));
}

int PingReplyPercent(ConsoleRunner& console, const std::string& host) {
  if (!IsPingableHost(host)) return 0;
  return PingReplyPercentOf(console.RunConsoleCommand(PingCommand(host)));
}

std::string GetDefaultGateway(NetworkSources& sources) {
  return GetDefaultGateway(sources.console);
}

int PingReplyPercent(NetworkSources& sources, const std::string& host) {
  return PingReplyPercent(sources.console, host);
}

std::vector<std::string> GetDedicatedInterfaces(NetworkSources& sources) {
  return DedicatedInterfacesOf(sources.console.RunConsoleCommand(kShowInterfacesCommand));
}

bool GetDnsServers(const NetworkParameters& parameters, std::vector<std::string>& servers) {
  servers.clear();
  const DnsServerListing listing = parameters.DnsServers();
  if (listing.size_query_result != kNetworkSuccess && listing.size_query_result != kNetworkBufferOverflow) {
    return false;
  }
  if (listing.read_result != kNetworkSuccess) return false;
  for (const std::string& entry : listing.entries) {
    if (servers.size() == kMostDnsServers) break;
    servers.push_back(entry);
  }
  return !servers.empty();
}

std::vector<std::string> GetLocalAddresses(HostAddresses& hosts) {
  const auto name = hosts.LocalHostName();
  if (!name) return {};
  std::vector<std::string> addresses;
  for (const std::string& bytes : hosts.AddressesOf(TrimmedBlanks(*name))) addresses.push_back(DottedDecimal(bytes));
  return addresses;
}

std::string GetComputerNameText(const ComputerName& computer) {
  return computer.Read().value_or("unknown");
}

}  // namespace kx
