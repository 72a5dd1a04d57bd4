/*
 * Answers the network questions of the tool windows. The gateway, ping and interface questions try
 * the console tools' English output first and fall back to the adapter list or the echo service
 * when that output says nothing. Every blocking call runs through the console runner's event loop,
 * so the windows keep painting while it waits. DNS servers, local addresses and the computer name
 * come straight from their platform sources.
 */
#include "system/network_facts.h"

#include <cstdint>
#include <cstring>
#include <optional>

#include "platform/wait_for.h"
#include "system/console_commands.h"
#include "system/console_output.h"
#include "system/console_runner.h"

namespace kx {
namespace {

constexpr std::size_t kMostDnsServers = 2;

// The echoes stand in for ping.exe's, so they look like them: four, 32 bytes of its pattern each.
constexpr int kEchoCount = 4;
// This is 25 with four echoes, so four answers give 100.
constexpr int kPercentPerEcho = 100 / kEchoCount;
constexpr std::uint32_t kEchoTimeoutMs = 2000;
constexpr char kEchoData[] = "abcdefghijklmnopqrstuvwabcdefghi";
constexpr std::uint32_t kEchoAnswered = 0;  // IP_SUCCESS; a router's "unreachable" is no answer

std::string DottedDecimal(const std::string& address_bytes) {
  std::string dotted;
  for (unsigned char byte : address_bytes) {
    if (!dotted.empty()) dotted += '.';
    dotted += std::to_string(byte);
  }
  return dotted;
}

// The four bytes of a dotted quad (IsDottedQuad), first number first.
std::string QuadBytes(const std::string& quad) {
  std::string bytes;
  int value = 0;
  for (char c : quad + '.') {
    if (c == '.') {
      bytes += static_cast<char>(value);
      value = 0;
    } else {
      value = value * 10 + (c - '0');
    }
  }
  return bytes;
}

// The IPv4 address in network byte order that `host` names: a dotted quad as written, a name by
// the first address the system's resolver gives. IPv6 and names without an IPv4 address: nullopt.
std::optional<std::uint32_t> EchoTarget(HostAddresses& hosts, const std::string& host) {
  std::string bytes;
  if (IsDottedQuad(host)) {
    bytes = QuadBytes(host);
  } else if (host.find(':') == std::string::npos) {
    const std::vector<std::string> addresses = hosts.AddressesOf(host);
    if (!addresses.empty()) bytes = addresses.front();
  }
  // Only a four-byte result goes on, so a 16-byte IPv6 entry or no entry at all gives nullopt.
  if (bytes.size() != sizeof(std::uint32_t)) return std::nullopt;
  std::uint32_t address = 0;
  // The bytes are copied in their order, so the first number sits at the lowest address, which is
  // network order.
  std::memcpy(&address, bytes.data(), sizeof address);
  return address;
}

int EchoReplyPercent(NetworkSources& sources, const std::string& host) {
  // The echoes are sent while the event loop waits, just as the console tools run.
  return WaitFor(sources.console.Loop(), [&sources, &host] {
    const auto target = EchoTarget(sources.hosts, host);
    // A host that does not resolve gives 0, and no echo is sent.
    if (!target) return 0;
    int answered = 0;
    for (int i = 0; i < kEchoCount; ++i) {
      if (sources.icmp.SendEcho(*target, kEchoData, kEchoTimeoutMs).status == kEchoAnswered) ++answered;
    }
    return answered * kPercentPerEcho;
  });
}

std::vector<NetworkAdapter> AdapterList(NetworkSources& sources) {
  return WaitFor(sources.console.Loop(), [&adapters = sources.adapters] { return adapters.List(); });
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
  // The ipconfig answer wins whenever it names a gateway.
  if (std::string gateway = GetDefaultGateway(sources.console); !gateway.empty()) return gateway;
  for (const NetworkAdapter& adapter : AdapterList(sources)) {
    if (adapter.connected && !adapter.gateways.empty()) return adapter.gateways.front();
  }
  return {};
}

int PingReplyPercent(NetworkSources& sources, const std::string& host) {
  if (!IsPingableHost(host)) return 0;
  // A summary that counts no answers still gives 0 here; only output with no summary at all falls
  // back to echoes.
  if (const auto percent = PingSummaryPercent(sources.console.RunConsoleCommand(PingCommand(host)))) return *percent;
  return EchoReplyPercent(sources, host);
}

std::vector<std::string> GetDedicatedInterfaces(NetworkSources& sources) {
  std::vector<std::string> names = DedicatedInterfacesOf(sources.console.RunConsoleCommand(kShowInterfacesCommand));
  // The adapter list is consulted only when netsh names no dedicated interface.
  if (!names.empty()) return names;
  for (const NetworkAdapter& adapter : AdapterList(sources)) {
    if (adapter.connected && adapter.kind == AdapterKind::kDedicated && !adapter.friendly_name.empty()) {
      names.push_back(adapter.friendly_name);
    }
  }
  return names;
}

bool GetDnsServers(const NetworkParameters& parameters, std::vector<std::string>& servers) {
  servers.clear();
  const DnsServerListing listing = parameters.DnsServers();
  // A buffer-overflow answer to the size query still lets the read go on; any other failure gives
  // false.
  if (listing.size_query_result != kNetworkSuccess && listing.size_query_result != kNetworkBufferOverflow) {
    return false;
  }
  if (listing.read_result != kNetworkSuccess) return false;
  for (const std::string& entry : listing.entries) {
    // Entries after the second are ignored.
    if (servers.size() == kMostDnsServers) break;
    servers.push_back(entry);
  }
  return !servers.empty();
}

std::vector<std::string> GetLocalAddresses(HostAddresses& hosts) {
  const auto name = hosts.LocalHostName();
  if (!name) return {};
  std::vector<std::string> addresses;
  // The host name is trimmed of blanks before it is looked up.
  for (const std::string& bytes : hosts.AddressesOf(TrimmedBlanks(*name))) addresses.push_back(DottedDecimal(bytes));
  return addresses;
}

std::string GetComputerNameText(const ComputerName& computer) {
  return computer.Read().value_or("unknown");
}

}  // namespace kx
