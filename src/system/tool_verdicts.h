#pragma once
// What a run of a console tool says happened, for the Connection Tools' log rows. The tools' words
// are read first, by the English rules of console_output.h; where those words say nothing (a
// system in another language prints its own), the tool's exit code tells. A tool that could not be
// started has always failed, whatever its (empty) text would say.

#include "platform/process_runner.h"

namespace kx {

// ipconfig /release, /renew (and the _all forms): failed when the text says "failed" or the tool
// exited non-zero (a renew that timed out says neither in English words, but exits 1).
bool ReleaseOrRenewFailed(const ConsoleRun& run);
// netsh setting DNS servers: static, added, or back to DHCP. "Ok.", silence, or an exit code of 0.
bool DnsSettingSucceeded(const ConsoleRun& run);
// netsh setting the address back to DHCP: as DnsSettingSucceeded, or the English "already enabled".
bool AddressDhcpSucceeded(const ConsoleRun& run);
// ipconfig /flushdns: the English success notice; or, when ipconfig printed in another language,
// an exit code of 0. An English text without the notice, or no text at all, is a failure.
bool FlushSucceeded(const ConsoleRun& run);
// netsh interface reset all, routing reset all: silence only.
bool ResetSucceeded(const ConsoleRun& run);

}  // namespace kx
