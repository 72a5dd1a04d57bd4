/*
 * Runs release and renew in three ticks. The first writes the address table and releases, the
 * second renews, and the third writes the table again and the closing row. A failed release or
 * renew writes its failure row and returns false at once, with no second table and no closing row.
 */
#include "ui/connection/release_renew.h"

#include "log/log_rows.h"
#include "platform/wait_for.h"
#include "system/console_commands.h"
#include "system/tool_verdicts.h"

namespace kx {

std::string ReleaseRenew::AddressTable() {
  // The host look-up may wait on a name server: the windows keep painting meanwhile.
  HostAddresses& hosts = services_.context.host_addresses;
  const std::vector<std::string> addresses =
      WaitFor(services_.context.app.Loop(), [&hosts] { return GetLocalAddresses(hosts); });
  // The markup ends the row's text cell and opens another one holding a nested table, with one
  // escaped address per row.
  std::string message =
      "&nbsp;</font></TD><TD><table border=1 width=100%><tr><td><b><font size=1>IP Addresses on this system</font>"
      "</b></td></tr>";
  for (const std::string& address : addresses)
    message += "<TR><TD><font size=1>" + EscapeHtml(address) + "</font></TD></TR>";
  message += "</table>&nbsp;</td>";
  return message;
}

bool ReleaseRenew::Step() {
  switch (next_) {
    case Next::kRelease:
      services_.log.AddSpacer();
      services_.Row(AddressTable());
      if (ReleaseOrRenewFailed(services_.Run(ReleaseCommand(services_.nt5_or_later)))) {
        services_.Row(FailureMessage("Unable to perform DHCP Release"));
        // next_ is left where it failed; StartTimed's Restart sets it back before the next run.
        return false;
      }
      services_.Row(SuccessMessage("DHCP Release performed"));
      next_ = Next::kRenew;
      return true;
    case Next::kRenew:
      if (ReleaseOrRenewFailed(services_.Run(RenewCommand(services_.nt5_or_later)))) {
        services_.Row(FailureMessage("Unable to perform DHCP Renew"));
        return false;
      }
      services_.Row(SuccessMessage("DHCP Renew performed"));
      next_ = Next::kComplete;
      return true;
    case Next::kComplete:
      services_.log.AddSpacer();
      // Added without rendering; the Row call below renders it together with the closing row.
      services_.log.AddTimedRow(AddressTable());
      services_.Row(PlainMessage("DHCP Release and Renew Completed"));
      return false;
  }
  return false;
}

}  // namespace kx
