#pragma once
// The mail account test: one scripted dialogue with the POP3 server (APOP when the greeting carries
// a timestamp, else USER and PASS, with one more try by USER and PASS) and one with the SMTP server
// (EHLO, AUTH LOGIN when offered, a test message to the configured recipient). A step machine
// advanced by the window's 500 ms timer "tmETest"; a step that sends a command stops the timer and
// the reply's line starts it again. Every step is a row of the log "edht".

#include <string>

#include "ui/itools/mail_tool.h"

namespace kx {

class MailAccountTest final : public MailTool {
 public:
  static constexpr int kLinePauseMs = 2600;

  explicit MailAccountTest(const MailToolContext& context);

  // Button 15: starts the test, or stops the one running.
  void ButtonPressed(int button) override;
  void TimerTicked() override;
  // A line the POP3 or SMTP server sent, while the test holds the socket.
  void LineReceived(const std::string& line) override;

 private:
  void Press();
  void Row(const std::string& message) { log_.AddTimedRow(message); }
  void StartTimer() { timer_.SetEnabled(true); }
  void StopTimer() { timer_.SetEnabled(false); }
  void Send(const std::string& command);
  std::string Config(const char* key) const;
  void HandlePop3Reply(const std::string& line);
  void HandleSmtpReply(const std::string& line);

  WindowContext& services_;
  const Form& window_;  // its caption names the mailer in the message
  MailSocket& socket_;
  MailState& state_;
  ActivityLog& log_;
  Timer& timer_;
  const Timer& cleaner_timer_;  // the cleaner's, which holds the socket while it runs
  int& step_;                   // the window's TestStep
  const TextBox& pop3_server_;  // txtInput(3), host or host:port
  const TextBox& smtp_server_;  // txtInput(4)
  const TextBox& user_;         // txtInput(5)
  const TextBox& password_;     // txtInput(6)
  Label& button_;               // lblButtons(15): "Start Test" / "Stop Test"
  std::string from_address_;
  std::string from_name_;
  std::string to_address_;
};

}  // namespace kx
