#pragma once
// The mail account test: one scripted dialogue with the POP3 server (APOP when the greeting carries
// a timestamp, else USER and PASS, with one more try by USER and PASS) and one with the SMTP server
// (EHLO, AUTH LOGIN when offered, a test message to the configured recipient). A step machine
// advanced by the panel's 500 ms timer; a step that sends a command stops the timer and the reply's
// line starts it again. Every step is a row of the panel's log.

#include <string>

#include "log/activity_log.h"
#include "ui/chrome/window_context.h"
#include "ui/forms/form.h"
#include "ui/itools/mail/mail_link.h"

namespace kx {

// The controls of the test's panel on the window that hosts it.
struct MailTestControls {
  const Form& window;       // its caption names the mailer in the message
  const TextBox& pop3_server;  // txtInput(3), host or host:port
  const TextBox& smtp_server;  // txtInput(4)
  const TextBox& user;         // txtInput(5)
  const TextBox& password;     // txtInput(6)
  Label& button;               // lblButtons(15): "Start Test" / "Stop Test"
  Timer& timer;                // tmETest
  ActivityLog& log;            // edht
};

class MailAccountTest {
 public:
  static constexpr int kTimerMs = 500;
  static constexpr int kLinePauseMs = 2600;

  MailAccountTest(WindowContext& context, MailLink& link, MailTestControls controls);

  // Button 15: starts the test, or stops the one running.
  void Press();
  // One tick of tmETest.
  void Tick();
  // A line the POP3 or SMTP server sent, while the test holds the socket.
  void HandleLine(const std::string& line);
  // The window's socket error, while the test holds the socket: a failure row, and the test stays
  // stopped until the user presses Stop Test.
  void SocketFailed(const std::string& description);

  int Step() const { return step_; }

 private:
  void Row(const std::string& message);
  void StartTimer() { controls_.timer.SetEnabled(true); }
  void StopTimer() { controls_.timer.SetEnabled(false); }
  // The socket's own operations, with an error they raise at once reported as the window reports
  // socket errors; false when that happened.
  bool Send(const std::string& command);
  bool Connect(const std::string& host, int port);
  std::string Config(const char* key) const;
  void HandlePop3Reply(const std::string& line);
  void HandleSmtpReply(const std::string& line);

  WindowContext& context_;
  MailLink& link_;
  MailTestControls controls_;
  int step_ = 0;
  std::string from_address_;
  std::string from_name_;
  std::string to_address_;
};

}  // namespace kx
