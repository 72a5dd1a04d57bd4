#include "system/tool_verdicts.h"

#include "system/console_output.h"

namespace kx {
namespace {

bool ExitedCleanly(const ConsoleRun& run) {
  return run.started && run.exit_code == 0;
}

}  // namespace

bool ReleaseOrRenewFailed(const ConsoleRun& run) {
  return !ExitedCleanly(run) || ReportsFailure(run.output);
}

bool DnsSettingSucceeded(const ConsoleRun& run) {
  return run.started && (NetshDnsSucceeded(run.output) || ExitedCleanly(run));
}

bool AddressDhcpSucceeded(const ConsoleRun& run) {
  return run.started && (NetshAddressDhcpSucceeded(run.output) || ExitedCleanly(run));
}

bool FlushSucceeded(const ConsoleRun& run) {
  if (!run.started) return false;
  if (FlushDnsSucceeded(run.output)) return true;
  // Where the English words can be read, their silence about the flush is the answer (Windows 98's
  // ipconfig has no resolver cache and prints its usage, exiting 0).
  if (CleanedOutput(run.output).empty() || IsEnglishIpconfigOutput(run.output)) return false;
  return ExitedCleanly(run);
}

bool ResetSucceeded(const ConsoleRun& run) {
  return run.started && NetshResetSucceeded(run.output);
}

}  // namespace kx
