/*
 * Runs the mail account test as a numbered step machine over the shared socket. Press checks the
 * fields and starts the timer. Each tick of TimerTicked advances step_, which is the shared
 * state's test_step, logs the step and mostly sends one command and stops the timer. LineReceived
 * hands every server line to both reply handlers, which match it against the current step, log the
 * outcome, may end the run by setting step_ to -1 or rewind it to 1 for the second login, and
 * restart the timer.
 */
#include "ui/itools/mail/mail_account_test.h"

#include <chrono>

#include "log/log_rows.h"
#include "net/csocket.h"
#include "startup/config_reader.h"
#include "system/network_facts.h"
#include "ui/itools/itools_buttons.h"
#include "ui/itools/mail/mail_messages.h"
#include "ui/itools/mail/pop3_text.h"
#include "ui/itools/mail/smtp_text.h"
#include "ui/itools/tool_boxes.h"

namespace kx {
namespace {

constexpr char kSection[] = "Internet and Email Tools";

}  // namespace

// step_ is a reference into the shared state, so every write to it here is the step the cleaner's
// MailToolInUse check sees.
MailAccountTest::MailAccountTest(const MailToolContext& context)
    : services_(context.services),
      window_(context.form),
      socket_(context.socket),
      state_(context.state),
      log_(context.log),
      timer_(context.timer),
      cleaner_timer_(context.form.GetTimer("tmMBCleaner")),
      step_(context.state.test_step),
      pop3_server_(context.form.Get<TextBox>("txtInput", 3)),
      smtp_server_(context.form.Get<TextBox>("txtInput", 4)),
      user_(context.form.Get<TextBox>("txtInput", 5)),
      password_(context.form.Get<TextBox>("txtInput", 6)),
      button_(context.form.Get<Label>("lblButtons", itools::kStartTest)) {}

// The ini file is read anew on each call, so a changed setting counts from the next step that
// reads it.
std::string MailAccountTest::Config(const char* key) const {
  return ConfigReader(services_.files, services_.values.ini_path).ReadTrimmed(kSection, key);
}

void MailAccountTest::Send(const std::string& command) {
  socket_.SendData(CommandLine(command));
}

void MailAccountTest::ButtonPressed(int button) {
  if (button == itools::kStartTest) Press();
}

void MailAccountTest::Press() {
  MessageBoxes& boxes = services_.app.Boxes();
  // A non-zero step means a run is under way, so the press cancels it; the timer's next tick turns
  // -1 into 0, where the timer stops.
  if (step_ != 0) {
    socket_.CloseSocket();
    step_ = -1;
    StartTimer();
    button_.SetText(kStartTestCaption);
    Row(PlainMessage("Email Test Cancelled"));
    log_.Render();
    ShowWarning(boxes, "Email Test Cancelled !!");
    return;
  }
  // Blanks count as text here: only an empty field is refused.
  if (pop3_server_.Text().empty()) {
    ShowInformation(boxes, "Please specify a POP3 server before beginning the test !!");
    return;
  }
  if (smtp_server_.Text().empty()) {
    ShowInformation(boxes, "Please specify a SMTP server before beginning the test !!");
    return;
  }
  // Both would talk over the one socket.
  if (MailToolInUse(state_.cleaner_step, cleaner_timer_)) {
    ShowInformation(boxes, kCleanerBusyMessage);
    return;
  }
  step_ = 0;
  button_.SetText(kStopTestCaption);
  StartTimer();
}

void MailAccountTest::TimerTicked() {
  // The increment comes first, so each case is the step now entered; the -1 set elsewhere lands on
  // case 0, the idle state, and Press's 0 lands on case 1.
  ++step_;
  switch (step_) {
    case 0:
      button_.SetText(kStartTestCaption);
      StopTimer();
      break;
    case 1:
      state_.user_pass_fallback = false;
      log_.AddSpacer();
      Row(PlainMessage("Email Test Started"));
      log_.Render();
      TakeHostAndPort(pop3_server_.Text(), state_.pop3_host, state_.pop3_port);
      TakeHostAndPort(smtp_server_.Text(), state_.smtp_host, state_.smtp_port);
      break;
    case 2:
      Row(PlainMessage("Connecting to POP3 Server"));
      log_.Render();
      StopTimer();
      socket_.CloseSocket();
      socket_.Connect(state_.pop3_host, state_.pop3_port);
      break;
    case 3:
      Row(PlainMessage("Verifying Username and Password"));
      log_.Render();
      // With APOP the timer keeps running, so step 4 sends APOP on the next tick without waiting
      // for a reply.
      if (state_.LogsInByApop()) break;  // step 4 sends APOP
      StopTimer();
      Send(UserCommand(user_.Text()));
      break;
    case 4:
      StopTimer();
      if (state_.LogsInByApop()) {
        Send(ApopCommand(user_.Text(), state_.apop_timestamp, password_.Text()));
      } else {
        Send(PassCommand(password_.Text()));
      }
      break;
    case 5:
      // QUIT is sent and the socket closed at once with the timer still running, so step 6 follows
      // on the next tick; a lost connection instead rewinds to 1 with the fallback set, and the
      // next tick reconnects at step 2.
      if (socket_.State() == kStateConnected) {
        Row(PlainMessage("Disconnecting from POP3 server"));
        log_.Render();
        Send("quit");
      } else {
        Row(PlainMessage("Server Disconnected Unexpectedly"));
        log_.Render();
        state_.user_pass_fallback = true;
        step_ = 1;
      }
      socket_.CloseSocket();
      break;
    case 6:
      Row(PlainMessage("Connecting to SMTP Server"));
      log_.Render();
      StopTimer();
      socket_.CloseSocket();
      socket_.Connect(state_.smtp_host, state_.smtp_port);
      break;
    case 7:
      Row(PlainMessage("Negotiating Authentication with SMTP Server"));
      log_.Render();
      StopTimer();
      state_.auth_login_offered = false;
      Send(EhloCommand(GetComputerNameText(services_.computer_name)));
      break;
    case 8:
      // The flag comes from a 250 line naming AUTH LOGIN during step 7; without it the timer keeps
      // running and step 9 sends MAIL FROM without logging in.
      if (state_.auth_login_offered) {
        Row(SuccessMessage("Login Authentication is supported"));
        Row(PlainMessage("Verifying Username and Password"));
        log_.Render();
        Send("AUTH LOGIN");
        StopTimer();
      } else {
        Row(FailureMessage("No Authentication mechanism could be agreed on"));
        log_.Render();
      }
      break;
    case 9:
      Row(PlainMessage("Attempting to send email"));
      log_.Render();
      from_address_ = SenderAddress(user_.Text(), Config("DefaultEmailSuffix"));
      from_name_ = SenderName(Config("EmailTestFromFriendlyName"), user_.Text());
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
      log_.Render();
      Send("DATA");
      break;
    case 12: {
      TestMessage message;
      message.from_name = from_name_;
      message.from_address = from_address_;
      message.to_name = Config("EmailTestDestinationFriendlyName");
      message.to_address = to_address_;
      message.subject = Config("EmailTestMessageSubject");
      message.mailer = window_.Caption();
      message.body = MessageBody(Config("EmailTestMessage"));
      StopTimer();
      Row(PlainMessage("Sending email"));
      log_.Render();
      socket_.SendData(TestMessageText(message));
      break;
    }
    case 13:
      Row(PlainMessage("Disconnecting from SMTP server"));
      log_.Render();
      // When the server has already gone, no QUIT is sent and the running timer takes the test to
      // step 14.
      if (socket_.State() == kStateConnected) {
        StopTimer();
        Send("QUIT");
      }
      break;
    case 14:
      socket_.CloseSocket();
      // The timer is still running, so the next tick brings case 0, which restores the caption and
      // stops it.
      step_ = -1;
      Row(PlainMessage("Email Test Finished"));
      log_.Render();
      break;
    default: break;
  }
}

void MailAccountTest::LineReceived(const std::string& line) {
  // One line at a time, each after its pause; the window keeps painting meanwhile.
  services_.clock.Sleep(std::chrono::milliseconds(kLinePauseMs));
  // Only HandleSmtpReply restarts the timer, so a POP3 reply also resumes the steps through it.
  HandlePop3Reply(line);
  HandleSmtpReply(line);
}

void MailAccountTest::HandlePop3Reply(const std::string& line) {
  if (IsOkReply(line)) {
    if (step_ == 2) {
      Row(SuccessMessage("Connected to POP3 server"));
      state_.apop_timestamp = GreetingTimestamp(line);
      Row(PlainMessage(state_.apop_timestamp.empty() ? "Server Supports Simple Authentication"
                                                     : "Server Supports Enhanced Authentication"));
      log_.Render();
    } else if (step_ == 4) {
      Row(SuccessMessage("Username and Password Accepted"));
      log_.Render();
    } else if (step_ == 5) {
      Row(SuccessMessage("Disconnected from POP3 server"));
      log_.Render();
    }
  }
  if (IsErrReply(line)) {
    // A rejected USER ends the run; the timer restart in HandleSmtpReply then takes -1 to 0.
    if (step_ == 3) {
      Row(FailureMessage("Username was rejected"));
      log_.Render();
      socket_.CloseSocket();
      step_ = -1;
    } else if (step_ == 4) {
      // The first rejected login rewinds to step 1 with the fallback set, so the run reconnects
      // and tries again; a second rejection is final.
      if (state_.user_pass_fallback) {
        Row(FailureMessage("Password was rejected"));
        if (SaysLocked(line)) Row(PlainMessage("Authentication failed because mailbox is locked."));
        log_.Render();
        step_ = -1;
      } else {
        state_.user_pass_fallback = true;
        step_ = 1;
      }
      socket_.CloseSocket();
    }
  }
}

void MailAccountTest::HandleSmtpReply(const std::string& line) {
  const std::string_view code = ReplyCode(line);
  if (code == "220" && step_ == 6) {
    Row(SuccessMessage("Connected to SMTP server"));
    log_.Render();
  } else if (code == "221" && step_ == 13) {
    Row(SuccessMessage("Disconnected from SMTP server"));
    log_.Render();
  } else if (code == "250" && step_ == 7) {
    if (OffersAuthLogin(line)) {
      state_.auth_login_offered = true;
      StartTimer();
      return;
    }
  } else if (code == "250" && step_ == 12) {
    Row(SuccessMessage("Email Sent"));
    log_.Render();
  } else if (code == "334" && step_ == 8) {
    // A challenge other than the two known ones gets no answer: the test waits for the user.
    if (const auto answer = AuthLoginAnswer(line, user_.Text(), password_.Text())) Send(*answer);
    // Returning keeps the timer stopped until the 235 or 535 reply arrives.
    return;
  } else if (code == "354") {
    Row(SuccessMessage("Data mode started"));
    log_.Render();
  } else if (code == "235") {
    Row(SuccessMessage("Username and Password accepted"));
    log_.Render();
  } else if (code == "535") {
    Row(FailureMessage("Username and Password were rejected"));
    Row(PlainMessage("Will try to continue without authentication"));
    log_.Render();
  }
  // Steps 9 and 12 expect 250: a refused MAIL FROM ends the run, while a refused message is only
  // logged and the run goes on to QUIT.
  if (code != "250") {
    if (step_ == 9) {
      Row(FailureMessage("Sender address rejected"));
      log_.Render();
      socket_.CloseSocket();
      step_ = -1;
    } else if (step_ == 12) {
      Row(FailureMessage("Email could not be sent"));
      log_.Render();
    }
  }
  // Every line that did not return above, POP3 replies included, resumes the step machine here.
  StartTimer();
}

}  // namespace kx
