#pragma once
// Words of the mail tools that more than one of them uses: button captions, the refusal while the
// other tool holds the socket, the socket error row.

#include <string>
#include <string_view>

#include "log/log_rows.h"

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

// The words of the failure row of a socket error; the description is the socket layer's text.
inline std::string SocketErrorWords(std::string_view description) {
  return "Error occurred connecting to server - " + EscapeHtml(description);
}

}  // namespace kx
