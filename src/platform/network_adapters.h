#pragma once
// The machine's network adapters as the IP Helper service lists them (GetAdaptersAddresses): the
// facts the console tools print, in words that do not depend on the system's language.

#include <string>
#include <vector>

namespace kx {

struct NetworkAdapter {
  std::string friendly_name;          // the connection's name, as netsh takes it ("Local Area Connection")
  bool connected = false;             // operationally up
  std::vector<std::string> gateways;  // IPv4 default gateways, dotted quads, in the system's order
};

class NetworkAdapters {
 public:
  virtual ~NetworkAdapters() = default;
  // Every adapter in the system's order; empty when the service cannot say.
  virtual std::vector<NetworkAdapter> List() const = 0;
};

}  // namespace kx
