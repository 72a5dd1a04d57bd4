#pragma once
// The Connection Tools' actions that run to their end inside the click: the DNS cache flush, the
// TCP/IP reinstall (every system but Windows 2000) and the system's network diagnostics.

#include "ui/connection/connection_action.h"

namespace kx {

inline constexpr char kReinstallQuestion[] =
    "Warning !!!\r\n"
    "Reinstalling TCP/IP can have adverse side effects.\r\n"
    "Only perform this if asked to do so by your ISP's Technician.\r\n"
    "This operation will require your computer to restart when completed.\r\n"
    "Please save your work before you continue.\r\n"
    "\r\n"
    "Do you want to reinstall TCP/IP now ??";
inline constexpr char kRestartNotice[] = "You computer will now restart";

void FlushDns(ActionServices& services);

// Asks first; answered Yes, rewrites the TCP/IP settings (netsh writes its own log to the
// temporary folder) and restarts the machine. True when it did: the program must end then.
bool ReinstallTcpIp(ActionServices& services);

// Returns when the diagnostics window closes.
void NetDiagnostics(ActionServices& services);

}  // namespace kx
