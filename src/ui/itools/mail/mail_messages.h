#pragma once
// What the two mail tools share beyond the window's state: their button captions, and the turns
// they take on the one socket.

#include "ui/forms/form.h"

namespace kx {

inline constexpr char kStartTestCaption[] = "Start Test";
inline constexpr char kStopTestCaption[] = "Stop Test";
inline constexpr char kLoginCaption[] = "Login";
inline constexpr char kCancelLoginCaption[] = "Cancel Login";
inline constexpr char kDeleteCaption[] = "Delete";

inline constexpr char kCleanerBusyMessage[] =
    "The Mailbox Cleaner is using the connection to your mail server. Please finish with it before "
    "starting the Email Test.";
inline constexpr char kTestBusyMessage[] =
    "The Email Test is using the connection to your mail server. Please wait for it to finish, or stop it, "
    "before using the Mailbox Cleaner.";

// A tool holds the socket from the press that starts it until it is idle again: while its step is
// not 0, or while its timer is to bring the next step (the first one comes a tick after the press).
inline bool MailToolInUse(int step, const Timer& timer) {
  return step != 0 || timer.Enabled();
}

}  // namespace kx
