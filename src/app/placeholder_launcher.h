#pragma once
// Until the launcher window is built on the forms toolkit, start-up hands over to this plain window
// with the launcher's caption and size; closing it ends the program through EndIfLastWindow.

#include "platform/files.h"
#include "startup/start_sequence.h"

namespace kx {

int RunPlaceholderLauncher(const StartupValues& values, Files& files);

}  // namespace kx
