/*
 * Runs the Connection Tools actions that finish inside one click: flushing the DNS cache,
 * reinstalling TCP/IP after a yes/no question, and starting network diagnostics. Each one writes
 * to the log through ActionServices.
 */
#include "ui/connection/repair_actions.h"

#include "log/log_rows.h"
#include "startup/start_sequence.h"
#include "startup/system_checks.h"
#include "system/console_commands.h"
#include "system/restart.h"
#include "system/tool_verdicts.h"

namespace kx {

void FlushDns(ActionServices& services) {
  services.log.AddSpacer();
  // The words are the same either way; only the success or failure marking differs.
  services.Row(FlushSucceeded(services.Run(kFlushDnsCommand)) ? SuccessMessage("Flushing DNS")
                                                              : FailureMessage("Flushing DNS"));
}

bool ReinstallTcpIp(ActionServices& services) {
  MessageBoxes& boxes = services.context.app.Boxes();
  // Any answer but Yes returns false, so the caller keeps the program running.
  if (boxes.Show(kReinstallQuestion, kApplicationTitle, kMbYesNo | kMbIconQuestion | kMbSetForeground) != kIdYes) {
    return false;
  }
  // What netsh prints is not read: it writes its own log, and the restart follows whatever it says.
  services.Run(ReinstallTcpIpCommand(GetTempDirectory(services.context.os)));
  services.log.AddSpacer();
  services.Row(PlainMessage("TCP/IP Reinstall performed"));
  boxes.Show(kRestartNotice, kApplicationTitle, kMbOk | kMbIconInformation | kMbSetForeground);
  RestartComputer(services.context.shutdown, boxes);
  // True tells the caller to end the program once the restart has been requested.
  return true;
}

void NetDiagnostics(ActionServices& services) {
  services.log.AddSpacer();
  services.Row(PlainMessage("Starting Windows XP Network Diagnostics"));
  // The command's result is not checked.
  services.Run(kNetDiagnosticsCommand);
}

}  // namespace kx
