#pragma once
// What a run of a console tool says happened, for the Connection Tools' log rows. A tool that
// could not be started has always failed, whatever its (empty) text would say.

#include "platform/process_runner.h"

namespace kx {

// ipconfig /release, /renew (and the _all forms).
bool ReleaseOrRenewFailed(const ConsoleRun& run);
// netsh setting DNS servers: static, added, or back to DHCP.
bool DnsSettingSucceeded(const ConsoleRun& run);
// netsh setting the address back to DHCP.
bool AddressDhcpSucceeded(const ConsoleRun& run);
// ipconfig /flushdns.
bool FlushSucceeded(const ConsoleRun& run);
// netsh interface reset all, routing reset all.
bool ResetSucceeded(const ConsoleRun& run);

}  // namespace kx
