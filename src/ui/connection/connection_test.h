#pragma once
// The connection test: from the nearest point of the network outwards, one finding a row: the
// default gateway and whether it answers, the DNS servers and whether each answers, whether the
// provider's test host resolves and answers, whether the provider's server answers. A failure
// never ends it early; it always ends with "Connection Test Completed". It changes nothing.

#include <string>
#include <vector>

#include "ui/connection/connection_action.h"

namespace kx {

class ConnectionTest final : public TimedAction {
 public:
  explicit ConnectionTest(ActionServices& services) : services_(services) {}
  void Restart() override;
  bool Step() override;

 private:
  enum class Next {
    kAnnounceGateway,
    kFindGateway,
    kPingGateway,
    kAnnounceDns,
    kFindDnsServers,
    kNextDnsServer,
    kPingDnsServer,
    kAnnounceResolution,
    kPingResolutionHost,
    kAnnounceProvider,
    kPingProvider,
    kComplete,
  };

  ActionServices& services_;
  Next next_ = Next::kAnnounceGateway;
  std::string gateway_;
  std::vector<std::string> dns_servers_;
  int server_index_ = -1;
};

}  // namespace kx
