#pragma once
// The machine's network adapters as the IP Helper service lists them (GetAdaptersAddresses): the
// facts the console tools print, in words that do not depend on the system's language.

#include <string>
#include <vector>

namespace kx {

// What kind of link an adapter is, in the words of netsh's interface list: only dedicated links
// (wired, wireless, mobile broadband) take the DNS and DHCP settings the Connection Tools make.
enum class AdapterKind {
  kDedicated,
  kLoopback,
  kTunnel,
  kDemandDial,  // dial-up (PPP)
};

struct NetworkAdapter {
  std::string friendly_name;          // the connection's name, as netsh takes it ("Local Area Connection")
  bool connected = false;             // operationally up
  std::vector<std::string> gateways;  // IPv4 default gateways, dotted quads, in the system's order
  AdapterKind kind = AdapterKind::kDedicated;
};

class NetworkAdapters {
 public:
  virtual ~NetworkAdapters() = default;
  // Every adapter in the system's order; empty when the service cannot say. Blocks its caller
  // briefly: windows call it through a wait.
  virtual std::vector<NetworkAdapter> List() const = 0;
};

}  // namespace kx
