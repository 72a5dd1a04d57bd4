#pragma once
// Where the network facts come from besides the console tools: the IP helper service's network
// parameters and the socket service's host look-up.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace kx {

inline constexpr std::uint32_t kNetworkSuccess = 0;           // ERROR_SUCCESS
inline constexpr std::uint32_t kNetworkBufferOverflow = 111;  // ERROR_BUFFER_OVERFLOW

// What the network parameters say about DNS servers.
struct DnsServerListing {
  // Result of asking for the size the parameters need (no buffer given).
  std::uint32_t size_query_result = kNetworkSuccess;
  // Result of reading them into a buffer of that size; only asked when the size query answered
  // success or buffer overflow.
  std::uint32_t read_result = kNetworkSuccess;
  // The DNS server list in its order, each entry's address text up to its first NUL. When the read
  // succeeded the list always has its first entry, which is empty when no server is configured.
  std::vector<std::string> entries;
};

class NetworkParameters {
 public:
  virtual ~NetworkParameters() = default;
  virtual DnsServerListing DnsServers() const = 0;
};

class HostAddresses {
 public:
  virtual ~HostAddresses() = default;
  // This machine's host name as the socket service reports it, untrimmed; nullopt when the socket
  // service cannot be started or the name cannot be had.
  virtual std::optional<std::string> LocalHostName() = 0;
  // The address list of the host entry that a blocking look-up of `host_name` gives, in its order;
  // each address is its raw bytes in network order (four for IPv4). Empty when nothing is found.
  virtual std::vector<std::string> AddressesOf(const std::string& host_name) = 0;
};

}  // namespace kx
