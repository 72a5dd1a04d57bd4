#include "ui/itools/mail/mail_account_test.h"

#include <chrono>

#include "log/log_rows.h"
#include "net/socket_error.h"
#include "platform/message_box.h"
#include "startup/config_reader.h"
#include "startup/start_sequence.h"
#include "system/network_facts.h"
#include "ui/itools/mail/mail_messages.h"
#include "ui/itools/mail/pop3_text.h"
#include "ui/itools/mail/smtp_text.h"

namespace kx {
namespace {

constexpr char kSection[] = "Internet and Email Tools";

}  // namespace

MailAccountTest::MailAccountTest(WindowContext& context, MailLink& link, MailTestControls controls)
    : context_(context), link_(link), controls_(controls) {}

void MailAccountTest::Row(const std::string& message) { controls_.log.AddTimedRow(message); }

std::string MailAccountTest::Config(const char* key) const {
  return ConfigReader(context_.files, context_.values.ini_path).ReadTrimmed(kSection, key);
}

bool MailAccountTest::Send(const std::string& command) {
  try {
    link_.ws.SendData(SocketValue(CommandLine(command)));
    return true;
  } catch (const SocketError& error) {
    if (link_.report_socket_error) link_.report_socket_error(error.Description());
    return false;
  }
}

bool MailAccountTest::Connect(const std::string& host, int port) {
  try {
    link_.ws.Connect(host, port);
    return true;
  } catch (const SocketError& error) {
    if (link_.report_socket_error) link_.report_socket_error(error.Description());
    return false;
  }
}

void MailAccountTest::Press() {
  auto& boxes = context_.app.Boxes();
  if (step_ != 0) {
    link_.ws.CloseSocket();
    step_ = -1;
    StartTimer();
    controls_.button.SetText(kStartTestCaption);
    Row(PlainMessage("Email Test Cancelled"));
    controls_.log.Render();
    boxes.Show("Email Test Cancelled !!", kApplicationTitle, kMbOk | kMbIconWarning | kMbSetForeground);
    return;
  }
  // Blanks count as text here: only an empty field is refused.
  if (controls_.pop3_server.Text().empty()) {
    boxes.Show("Please specify a POP3 server before beginning the test !!", kApplicationTitle,
               kMbOk | kMbIconInformation | kMbSetForeground);
    return;
  }
  if (controls_.smtp_server.Text().empty()) {
    boxes.Show("Please specify a SMTP server before beginning the test !!", kApplicationTitle,
               kMbOk | kMbIconInformation | kMbSetForeground);
    return;
  }
  if (link_.running == MailTool::kCleaner) {
    boxes.Show(kCleanerBusyMessage, kApplicationTitle, kMbOk | kMbIconInformation | kMbSetForeground);
    return;
  }
  link_.running = MailTool::kAccountTest;
  step_ = 0;
  controls_.button.SetText(kStopTestCaption);
  StartTimer();
}

void MailAccountTest::SocketFailed(const std::string& description) {
  Row(FailureMessage(SocketErrorWords(description)));
  controls_.log.Render();
  step_ = -1;
}

void MailAccountTest::Tick() {
  ++step_;
  auto& log = controls_.log;
  switch (step_) {
    case 0:
      controls_.button.SetText(kStartTestCaption);
      StopTimer();
      if (link_.running == MailTool::kAccountTest) link_.running = MailTool::kNone;
      break;
    case 1:
      link_.user_pass_fallback = false;
      log.AddSpacer();
      Row(PlainMessage("Email Test Started"));
      log.Render();
      TakeHostAndPort(controls_.pop3_server.Text(), link_.pop3_host, link_.pop3_port);
      TakeHostAndPort(controls_.smtp_server.Text(), link_.smtp_host, link_.smtp_port);
      break;
    case 2:
      Row(PlainMessage("Connecting to POP3 Server"));
      log.Render();
      StopTimer();
      link_.ws.CloseSocket();
      Connect(link_.pop3_host, link_.pop3_port);
      break;
    case 3:
      Row(PlainMessage("Verifying Username and Password"));
      log.Render();
      if (!link_.apop_timestamp.empty() && !link_.user_pass_fallback) break;  // step 4 sends APOP
      StopTimer();
      Send(UserCommand(controls_.user.Text()));
      break;
    case 4:
      StopTimer();
      if (!link_.apop_timestamp.empty() && !link_.user_pass_fallback) {
        Send(ApopCommand(controls_.user.Text(), link_.apop_timestamp, controls_.password.Text()));
      } else {
        Send(PassCommand(controls_.password.Text()));
      }
      break;
    case 5:
      if (link_.ws.State() == kStateConnected) {
        Row(PlainMessage("Disconnecting from POP3 server"));
        log.Render();
        Send("quit");
      } else {
        Row(PlainMessage("Server Disconnected Unexpectedly"));
        log.Render();
        link_.user_pass_fallback = true;
        step_ = 1;
      }
      link_.ws.CloseSocket();
      break;
    case 6:
      Row(PlainMessage("Connecting to SMTP Server"));
      log.Render();
      StopTimer();
      link_.ws.CloseSocket();
      Connect(link_.smtp_host, link_.smtp_port);
      break;
    case 7:
      Row(PlainMessage("Negotiating Authentication with SMTP Server"));
      log.Render();
      StopTimer();
      Send(EhloCommand(GetComputerNameText(context_.computer_name)));
      break;
    case 8:
      if (link_.auth_login_offered) {
        Row(SuccessMessage("Login Authentication is supported"));
        Row(PlainMessage("Verifying Username and Password"));
        log.Render();
        Send("AUTH LOGIN");
        StopTimer();
      } else {
        Row(FailureMessage("No Authentication mechanism could be agreed on"));
        log.Render();
      }
      break;
    case 9:
      Row(PlainMessage("Attempting to send email"));
      log.Render();
      from_address_ = SenderAddress(controls_.user.Text(), Config("DefaultEmailSuffix"));
      from_name_ = SenderName(Config("EmailTestFromFriendlyName"), controls_.user.Text());
      StopTimer();
      Send(MailFromCommand(from_address_));
      break;
    case 10:
      StopTimer();
      to_address_ = Config("EmailTestDestination");
      Send(RcptToCommand(to_address_));
      break;
    case 11:
      StopTimer();
      Row(PlainMessage("Switching to data mode"));
      log.Render();
      Send("DATA");
      break;
    case 12: {
      TestMessage message;
      message.from_name = from_name_;
      message.from_address = from_address_;
      message.to_name = Config("EmailTestDestinationFriendlyName");
      message.to_address = to_address_;
      message.subject = Config("EmailTestMessageSubject");
      message.mailer = controls_.window.Caption();
      message.body = MessageBody(Config("EmailTestMessage"));
      StopTimer();
      Row(PlainMessage("Sending email"));
      log.Render();
      try {
        link_.ws.SendData(SocketValue(TestMessageText(message)));
      } catch (const SocketError& error) {
        if (link_.report_socket_error) link_.report_socket_error(error.Description());
      }
      break;
    }
    case 13:
      Row(PlainMessage("Disconnecting from SMTP server"));
      log.Render();
      if (link_.ws.State() == kStateConnected) {
        StopTimer();
        Send("QUIT");
      }
      break;
    case 14:
      link_.ws.CloseSocket();
      step_ = -1;
      Row(PlainMessage("Email Test Finished"));
      log.Render();
      break;
    default:
      break;
  }
}

void MailAccountTest::HandleLine(const std::string& line) {
  // One line at a time, each after its pause; the window keeps painting meanwhile.
  context_.clock.Sleep(std::chrono::milliseconds(kLinePauseMs));
  HandlePop3Reply(line);
  HandleSmtpReply(line);
}

void MailAccountTest::HandlePop3Reply(const std::string& line) {
  auto& log = controls_.log;
  if (IsOkReply(line)) {
    if (step_ == 2) {
      Row(SuccessMessage("Connected to POP3 server"));
      link_.apop_timestamp = GreetingTimestamp(line);
      Row(PlainMessage(link_.apop_timestamp.empty() ? "Server Supports Simple Authentication"
                                                    : "Server Supports Enhanced Authentication"));
      log.Render();
    } else if (step_ == 4) {
      Row(SuccessMessage("Username and Password Accepted"));
      log.Render();
    } else if (step_ == 5) {
      Row(SuccessMessage("Disconnected from POP3 server"));
      log.Render();
    }
  }
  if (IsErrReply(line)) {
    if (step_ == 3) {
      Row(FailureMessage("Username was rejected"));
      log.Render();
      link_.ws.CloseSocket();
      step_ = -1;
    } else if (step_ == 4) {
      if (link_.user_pass_fallback) {
        Row(FailureMessage("Password was rejected"));
        if (SaysLocked(line)) Row(PlainMessage("Authentication failed because mailbox is locked."));
        log.Render();
        step_ = -1;
      } else {
        link_.user_pass_fallback = true;
        step_ = 1;
      }
      link_.ws.CloseSocket();
    }
  }
}

void MailAccountTest::HandleSmtpReply(const std::string& line) {
  auto& log = controls_.log;
  const std::string_view code = ReplyCode(line);
  if (code == "220" && step_ == 6) {
    Row(SuccessMessage("Connected to SMTP server"));
    log.Render();
  } else if (code == "221" && step_ == 13) {
    Row(SuccessMessage("Disconnected from SMTP server"));
    log.Render();
  } else if (code == "250" && step_ == 7) {
    if (OffersAuthLogin(line)) {
      link_.auth_login_offered = true;
      StartTimer();
      return;
    }
  } else if (code == "250" && step_ == 12) {
    Row(SuccessMessage("Email Sent"));
    log.Render();
  } else if (code == "334" && step_ == 8) {
    // A challenge other than the two known ones gets no answer: the test waits for the user.
    if (const auto answer = AuthLoginAnswer(line, controls_.user.Text(), controls_.password.Text())) Send(*answer);
    return;
  } else if (code == "354") {
    Row(SuccessMessage("Data mode started"));
    log.Render();
  } else if (code == "235") {
    Row(SuccessMessage("Username and Password accepted"));
    log.Render();
  } else if (code == "535") {
    Row(FailureMessage("Username and Password were rejected"));
    Row(PlainMessage("Will try to continue without authentication"));
    log.Render();
  }
  if (code != "250") {
    if (step_ == 9) {
      Row(FailureMessage("Sender address rejected"));
      log.Render();
      link_.ws.CloseSocket();
      step_ = -1;
    } else if (step_ == 12) {
      Row(FailureMessage("Email could not be sent"));
      log.Render();
    }
  }
  StartTimer();
}

}  // namespace kx
