#include "system/tool_verdicts.h"

#include "system/console_output.h"

namespace kx {

bool ReleaseOrRenewFailed(const ConsoleRun& run) {
  return !run.started || ReportsFailure(run.output);
}

bool DnsSettingSucceeded(const ConsoleRun& run) {
  return run.started && NetshDnsSucceeded(run.output);
}

bool AddressDhcpSucceeded(const ConsoleRun& run) {
  return run.started && NetshAddressDhcpSucceeded(run.output);
}

bool FlushSucceeded(const ConsoleRun& run) {
  return run.started && FlushDnsSucceeded(run.output);
}

bool ResetSucceeded(const ConsoleRun& run) {
  return run.started && NetshResetSucceeded(run.output);
}

}  // namespace kx
