/*
 * Runs Specify DNS as a timed action. It logs a waiting row, then shows the dialog through the ask
 * callback. After that it either makes one registry write, on systems without netsh, or handles
 * each dedicated interface in two steps: a primary command, then a secondary one on the next call.
 * Closing the dialog ends the action at once with an aborted row and no completion row. Step
 * returns true while steps remain.
 */
#include "ui/connection/static_dns_servers.h"

#include "log/log_rows.h"
#include "system/console_commands.h"
#include "system/legacy_dns.h"
#include "system/tool_verdicts.h"

namespace kx {
namespace {

// The verdict of one netsh run. An address that is not a dotted quad never reaches netsh's
// command line (a pasted one may be anything): that interface's row says Failed.
std::string Verdict(ActionServices& services, const std::optional<std::string>& command, const std::string& words) {
  const bool ok = command.has_value() && DnsSettingSucceeded(services.Run(*command));
  return ok ? SuccessMessage(words) : FailureMessage(words);
}

}  // namespace

void SpecifyDns::Restart() {
  next_ = Next::kAnnounceWait;
  servers_ = {};
  interfaces_.clear();
  current_ = 0;
}

bool SpecifyDns::Step() {
  switch (next_) {
    case Next::kAnnounceWait:
      services_.Row(PlainMessage("Waiting for User to Enter DNS Servers"));
      next_ = Next::kAsk;
      return true;
    case Next::kAsk: {
      // Cleared before asking, so no addresses from an earlier answer survive a closed dialog.
      servers_ = {};
      const std::optional<DnsServerPair> entered = ask_();
      if (!entered) {
        services_.Row(PlainMessage("Operation aborted by user"));
        return false;
      }
      servers_ = *entered;
      next_ = Next::kDetect;
      return true;
    }
    case Next::kDetect:
      if (!services_.nt5_or_later) {
        // No netsh on these systems: the stack reads its registry settings when it next starts.
        const bool written = IsDottedQuad(servers_.primary) && IsDottedQuad(servers_.secondary) &&
                             SetLegacyDnsServers(services_.context.registry, services_.context.computer_name,
                                                 servers_.primary, servers_.secondary);
        // The && chain stops at the first address that is not a dotted quad, so
        // SetLegacyDnsServers runs only when both pass; otherwise this row reports failure.
        services_.Row(written ? SuccessMessage("Setting DNS Servers") : FailureMessage("Setting DNS Servers"));
        next_ = Next::kComplete;
        return true;
      }
      services_.Row(PlainMessage("Detecting Network Interfaces"));
      interfaces_ = GetDedicatedInterfaces(services_.sources);
      current_ = 0;
      next_ = Next::kPrimary;
      return true;
    case Next::kPrimary: {
      // Unlike Set DHCP, an empty interface list is reported as a failure row before the
      // completion row.
      if (interfaces_.empty()) {
        services_.Row(FailureMessage("No Network Interfaces found"));
        next_ = Next::kComplete;
        return true;
      }
      const std::string& name = interfaces_[current_];
      // The primary goes through SetStaticDnsCommand and, on the next step, the secondary goes
      // through AddDnsCommand; a rejected address fails only its own step's row.
      services_.Row(Verdict(services_, SetStaticDnsCommand(name, servers_.primary),
                            "Setting Primary DNS for<BR>" + QuotedName(name)));
      next_ = Next::kSecondary;
      return true;
    }
    case Next::kSecondary: {
      const std::string& name = interfaces_[current_];
      services_.Row(Verdict(services_, AddDnsCommand(name, servers_.secondary),
                            "Setting Secondary DNS for<BR>" + QuotedName(name)));
      // Example: three interfaces give six rows, primary then secondary for interfaces 0, 1 and 2,
      // before the completion row.
      if (current_ + 1 < interfaces_.size()) {
        ++current_;
        next_ = Next::kPrimary;
      } else {
        next_ = Next::kComplete;
      }
      return true;
    }
    case Next::kComplete: services_.Row(PlainMessage("Specify DNS Operation Completed")); return false;
  }
  return false;
}

}  // namespace kx
