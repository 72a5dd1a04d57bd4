#include "system/restart.h"

#include "startup/start_sequence.h"

namespace kx {

void RestartComputer(SystemShutdown& shutdown, MessageBoxes& boxes) {
  // A refused restart gets the same advice: the user was just told the machine would restart, and
  // the program ends right after this either way.
  if (shutdown.EnableShutdownPrivilege() && shutdown.ForceRestart()) return;
  boxes.Show(kRestartYourselfMessage, kApplicationTitle, kMbOk | kMbIconError | kMbSetForeground);
}

}  // namespace kx
