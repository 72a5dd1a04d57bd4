#pragma once
// The system's ICMP echo service: one echo request to an IPv4 address, answered or not.

#include <cstdint>
#include <string>

namespace kx {

// The reply record as the system fills it; all zero where it filled nothing.
struct EchoReply {
  std::uint32_t address = 0;  // the replying address, network byte order
  std::uint32_t status = 0;   // 0 success, 11010 timed out, ... (the system's IP_ status codes)
  std::uint32_t round_trip_ms = 0;
  std::uint16_t data_size = 0;
  std::uint32_t data_pointer = 0;  // where the echoed data lay in the reply buffer (low 32 bits)
  std::string data;                // the echoed bytes, at most the request's size
};

class IcmpEcho {
 public:
  virtual ~IcmpEcho() = default;
  // Sends one echo request carrying `request_data` to `address` (network byte order) and waits up
  // to `timeout_ms` for the answer. Blocks its caller: windows call it through a wait. May be
  // called from any thread, one call at a time.
  virtual EchoReply SendEcho(std::uint32_t address, const std::string& request_data, std::uint32_t timeout_ms) = 0;
};

}  // namespace kx
