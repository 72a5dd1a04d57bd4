/*
 * Runs the connection test as a step machine: each Step call, one timer tick, writes one finding
 * and stores the next state in next_. The gateway, the DNS servers, the resolution host and the
 * provider's server are checked in that order, and each row goes through services_. A failure only
 * steers to the next stage. Step returns false only at kComplete, and next_ is already back at the
 * start by then.
 */
#include "ui/connection/connection_test.h"

#include "log/log_rows.h"

namespace kx {
namespace {

// Two of four echoes answered count as reachable; a resolution needs only one.
constexpr int kReachablePercent = 50;

}  // namespace

// Clears the last run's findings so a new run never tests a stale gateway or server list. The -1
// lets kNextDnsServer's pre-increment land on index 0.
void ConnectionTest::Restart() {
  next_ = Next::kAnnounceGateway;
  gateway_.clear();
  dns_servers_.clear();
  server_index_ = -1;
}

bool ConnectionTest::Step() {
  // References into the shared values, read afresh on every tick.
  const std::string& host = services_.context.values.dns_resolution_host;
  const std::string& provider = services_.context.values.isp_server;
  switch (next_) {
    case Next::kAnnounceGateway:
      services_.Row(PlainMessage("Performing Default Gateway Test"));
      next_ = Next::kFindGateway;
      return true;
    case Next::kFindGateway:
      gateway_ = GetDefaultGateway(services_.sources);
      // With no gateway the ping is skipped and the test goes straight to the DNS stage.
      if (gateway_.empty()) {
        services_.Row(FailureMessage("Default Gateway not Found"));
        next_ = Next::kAnnounceDns;
      } else {
        next_ = Next::kPingGateway;
      }
      return true;
    case Next::kPingGateway:
      // The test is >=, so exactly half of the replies still counts as reachable.
      services_.Row(PingReplyPercent(services_.sources, gateway_) >= kReachablePercent
                        ? SuccessMessage("Default Gateway found and reachable")
                        : FailureMessage("Default Gateway found but unreachable"));
      next_ = Next::kAnnounceDns;
      return true;
    case Next::kAnnounceDns:
      // This row is added without rendering; Row then renders both rows at once.
      services_.log.AddTimedRow(PlainMessage("Performing DNS Test"));
      services_.Row(PlainMessage("Determining DNS Servers"));
      next_ = Next::kFindDnsServers;
      return true;
    case Next::kFindDnsServers:
      // If no server list is found, no server is pinged and the test moves on to resolution.
      if (GetDnsServers(services_.context.network_parameters, dns_servers_)) {
        services_.Row(SuccessMessage("DNS Servers Determined"));
        server_index_ = -1;
        next_ = Next::kNextDnsServer;
      } else {
        services_.Row(FailureMessage("Unable to Determine DNS Servers"));
        next_ = Next::kAnnounceResolution;
      }
      return true;
    case Next::kNextDnsServer:
      // Pre-increment from -1: with two servers the visits see 0 and 1, and the third visit (2)
      // leaves the loop. An empty list leaves on its first visit.
      ++server_index_;
      if (server_index_ >= static_cast<int>(dns_servers_.size())) {
        next_ = Next::kAnnounceResolution;
        return true;
      }
      services_.Row(PlainMessage("Testing DNS Server - " + NameMarkup(dns_servers_[server_index_])));
      next_ = Next::kPingDnsServer;
      return true;
    case Next::kPingDnsServer: {
      // server_index_ is in range here: this state is reached only from kNextDnsServer after its
      // bounds check.
      const std::string& server = dns_servers_[server_index_];
      services_.Row(PingReplyPercent(services_.sources, server) >= kReachablePercent
                        ? SuccessMessage("DNS Server " + NameMarkup(server) + " is reachable")
                        : FailureMessage("DNS Server " + NameMarkup(server) + " Unreachable"));
      next_ = Next::kNextDnsServer;
      return true;
    }
    case Next::kAnnounceResolution:
      services_.Row(PlainMessage("Testing DNS resolution using " + NameMarkup(host)));
      next_ = Next::kPingResolutionHost;
      return true;
    case Next::kPingResolutionHost:
      // This threshold is any reply at all, not kReachablePercent.
      services_.Row(PingReplyPercent(services_.sources, host) > 0
                        ? SuccessMessage(NameMarkup(host) + " resolved and reachable")
                        : FailureMessage("Unable to resolve " + NameMarkup(host)));
      next_ = Next::kAnnounceProvider;
      return true;
    case Next::kAnnounceProvider:
      services_.Row(PlainMessage("Testing Connection to ISP Server - " + NameMarkup(provider)));
      next_ = Next::kPingProvider;
      return true;
    case Next::kPingProvider:
      services_.Row(PingReplyPercent(services_.sources, provider) >= kReachablePercent
                        ? SuccessMessage("ISP's Server is reachable")
                        : FailureMessage("ISP's Server is unreachable"));
      next_ = Next::kComplete;
      return true;
    case Next::kComplete:
      services_.Row(PlainMessage("Connection Test Completed"));
      // next_ is reset here as well, so the machine is at its start even before Restart is called.
      next_ = Next::kAnnounceGateway;
      return false;
  }
  // Only reached if next_ holds a value outside the enum; the action then ends.
  return false;
}

}  // namespace kx
