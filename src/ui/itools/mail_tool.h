#pragma once
// The two mail tools of the Internet and Email Tools window, the account test and the mailbox
// cleaner, take turns on the window's one socket. The window owns the socket, the state the two
// share (MailState), their logs and their timers; each tool sits in a slot of the window
// (IToolsWindow::SetMailTool) and the window hands it:
//   - every received line, its CR LF cut off, while the socket is connected and the tool holds it
//     (MailState::cleaner_owns_socket tells which). A line is handled to its end, pauses
//     included, before the next one is cut; lines that arrive while the socket is not connected
//     are dropped;
//   - the presses of its buttons (15 for the test; 20 and 21 for the cleaner), the hover pictures
//     already reset for 15 and 20; the ticks of its timer; the clicks of its panel's push button
//     ("cmdEmailBack") and the check marks of its list ("ls");
//   - a socket failure, after the window has written "Error occurred connecting to server - "
//     and the description as a failure row into the tool's log, set the tool's step to -1, closed
//     the socket and set skip_next_line. The tool then does what is its own (the cleaner switches
//     its list view off) and starts no timer.
// A tool reaches the socket through MailSocket only: a socket error raised at once by Connect or
// SendData is reported as the window reports OnError, so no tool has to catch it.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "log/activity_log.h"
#include "ui/chrome/window_context.h"
#include "ui/forms/form.h"

namespace kx {

// The window's state that the two tools share; each starts as the window's load sets it.
struct MailState {
  std::string pop3_host;             // Pop3Host: the trimmed "DefaultPOP3Server"
  std::int32_t pop3_port = 0;        // Pop3Port: the number at the start of "DefaultPOP3Port", 0 if none
  std::string smtp_host;             // SmtpHost
  std::int32_t smtp_port = 0;        // SmtpPort
  bool cleaner_owns_socket = false;  // set: lines and socket errors go to the cleaner
  std::string apop_timestamp;        // "<...>" at the end of the last POP3 greeting, or empty
  bool user_pass_fallback = false;
  // The greeting offered a timestamp and USER/PASS has not taken over: the login is one APOP.
  bool LogsInByApop() const { return !apop_timestamp.empty() && !user_pass_fallback; }
  // Cleared when EHLO goes out, not on every arrival: a reply in several pieces keeps what an
  // earlier piece offered.
  bool auth_login_offered = false;
  int test_step = 0;     // TestStep: 0 idle, -1 ending
  int cleaner_step = 0;  // CleanerStep: 0 idle, -1 ending
  bool list_shown = false;
  bool skip_next_line = false;
};

// The window's socket as the tools use it.
class MailSocket {
 public:
  virtual ~MailSocket() = default;
  // A raised socket error is reported as an asynchronous one would be, and the call returns.
  virtual void Connect(const std::string& host, std::int32_t port) = 0;
  virtual void SendData(const std::string& text) = 0;
  virtual void CloseSocket() = 0;
  // The socket's state number (kStateConnected, kStateClosed, ... of net/csocket.h).
  virtual std::int32_t State() const = 0;
};

class MailTool {
 public:
  virtual ~MailTool() = default;
  virtual void LineReceived(const std::string& line) = 0;
  virtual void ButtonPressed(int button) = 0;
  virtual void TimerTicked() = 0;
  virtual void SocketFailed() {}
  virtual void Clicked(Control& /*control*/) {}
  virtual void ItemChecked(ListView& /*list*/, int /*row*/) {}
};

enum class MailSlot { kAccountTest, kMailboxCleaner };

// What a tool is made with: the window's services, form, socket and shared state, and the log
// ("edht" for the test, "cdht" for the cleaner) and timer ("tmETest", "tmMBCleaner") of its slot.
struct MailToolContext {
  WindowContext& services;
  Form& form;
  MailSocket& socket;
  MailState& state;
  ActivityLog& log;
  Timer& timer;
};

using MailToolMaker = std::function<std::unique_ptr<MailTool>(const MailToolContext&)>;

// The tool the program puts into a slot when the window is made: the account test
// (ui/itools/mail/mail_account_test.h) and the mailbox cleaner (mailbox_cleaner.h).
MailToolMaker ProgramMailTool(MailSlot slot);

}  // namespace kx
