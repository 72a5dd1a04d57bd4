/*
 * Runs the Windows 2000 TCP/IP reset one step per Step call. The first two calls each run one
 * command and log a success or failure row, judged from what Run returns. The third logs the
 * completion row and returns false to end the timed action. Restart sets it back to the interface
 * step.
 */
#include "ui/connection/reset_tcp_ip.h"

#include "log/log_rows.h"
#include "system/console_commands.h"
#include "system/tool_verdicts.h"

namespace kx {

bool ResetTcpIp::Step() {
  switch (next_) {
    case Next::kInterfaces:
      services_.Row(ResetSucceeded(services_.Run(kResetInterfacesCommand))
                        ? SuccessMessage("Resetting Network Interfaces")
                        : FailureMessage("Resetting Network Interfaces"));
      next_ = Next::kRouting;
      return true;
    case Next::kRouting:
      services_.Row(ResetSucceeded(services_.Run(kResetRoutingCommand)) ? SuccessMessage("Resetting Network Routing")
                                                                        : FailureMessage("Resetting Network Routing"));
      next_ = Next::kComplete;
      return true;
    // This is the only case that returns false; that false tells the caller the action is over.
    case Next::kComplete: services_.Row(PlainMessage("Reset TCP/IP Complete")); return false;
  }
  return false;
}

}  // namespace kx
