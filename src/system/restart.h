#pragma once
// Restarting the machine after the TCP/IP settings were rewritten.

#include "platform/message_box.h"
#include "platform/system_shutdown.h"

namespace kx {

inline constexpr char kRestartYourselfMessage[] =
    "Unable to obtain Shutdown Privileges.  Please restart your computer yourself.";

// Enables the shutdown privilege and forces a restart. When the privilege cannot be had, or the
// system refuses the restart, tells the user to restart by hand instead.
void RestartComputer(SystemShutdown& shutdown, MessageBoxes& boxes);

}  // namespace kx
