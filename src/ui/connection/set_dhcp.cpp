/*
 * Sets every dedicated interface to DHCP, one command per Step call. The first call detects the
 * interfaces. Then each interface gets an address call and a DNS call, and each of those logs a
 * success or failure row. A completion row and a false return end the action.
 */
#include "ui/connection/set_dhcp.h"

#include "log/log_rows.h"
#include "system/console_commands.h"
#include "system/tool_verdicts.h"

namespace kx {

void SetDhcp::Restart() {
  next_ = Next::kDetect;
  interfaces_.clear();
  current_ = 0;
}

bool SetDhcp::Step() {
  switch (next_) {
    case Next::kDetect:
      interfaces_ = GetDedicatedInterfaces(services_.sources);
      current_ = 0;
      next_ = Next::kAddress;
      return true;
    case Next::kAddress: {
      // With no interfaces the action goes straight to the completion row; kDns is reached only
      // from a non-empty list, so it indexes interfaces_ without a check.
      if (interfaces_.empty()) {
        next_ = Next::kComplete;
        return true;
      }
      const std::string& name = interfaces_[current_];
      const std::string words = "Setting DHCP for<BR>" + QuotedName(name);
      services_.Row(AddressDhcpSucceeded(services_.Run(SetAddressDhcpCommand(name))) ? SuccessMessage(words)
                                                                                     : FailureMessage(words));
      next_ = Next::kDns;
      return true;
    }
    case Next::kDns: {
      const std::string& name = interfaces_[current_];
      const std::string words = "Setting " + QuotedName(name) + "<BR>to use DHCP for DNS";
      services_.Row(DnsSettingSucceeded(services_.Run(SetDnsDhcpCommand(name))) ? SuccessMessage(words)
                                                                                : FailureMessage(words));
      // Example: with two interfaces, current_ 0 becomes 1 and goes back to kAddress; after
      // interface 1's DNS row, 2 is not below 2, so the completion step follows.
      if (current_ + 1 < interfaces_.size()) {
        ++current_;
        next_ = Next::kAddress;
      } else {
        next_ = Next::kComplete;
      }
      return true;
    }
    case Next::kComplete: services_.Row(PlainMessage("Setting DHCP Completed")); return false;
  }
  return false;
}

}  // namespace kx
