// The mail account test in its window against real Dovecot and Postfix on loopback.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "ui/itools/mail/mail_window.h"
#include "ui/itools/mail/real_servers.h"

namespace kx::test {
namespace {

using itools::kStartTest;
using ::testing::ElementsAre;

// Runs against the shared real servers from RealMailServers. Fill opens the account test and
// enters the servers, user and password; Run presses Start Test and returns the rows once the test
// has finished.
struct AccountTestServers : ::testing::Test {
  // A reference to servers shared by every case, so each case that counts delivered messages first
  // empties the mailbox with FillMailbox.
  MailServers& servers = RealMailServers();
  WindowHarness h{HarnessLoop::kRealSockets};
  MailWindow w{h};

  // smtp_port picks between the server that offers AUTH LOGIN and the one that does not.
  void Fill(int smtp_port, const char* password = kMailPassword) {
    w.OpenAccountTest();
    w.Enter(3, "127.0.0.1:" + std::to_string(servers.Pop3Port()));
    w.Enter(4, "127.0.0.1:" + std::to_string(smtp_port));
    w.Enter(5, kMailUser);
    w.Enter(6, password);
  }
  std::vector<std::string> Run() {
    w.Press(kStartTest);
    // No stop press here: against these servers every run ends by itself.
    EXPECT_TRUE(w.RunUntil([&] { return w.TestFinished(); }));
    return w.Rows(MailSlot::kAccountTest);
  }
};

// The body of a delivered message: what follows the empty line after its header.
std::string BodyOf(const std::string& message) {
  // Delivered text has "\n" line ends, so the header ends at the first "\n\n". A message with no
  // such line gives an empty body.
  const auto blank = message.find("\n\n");
  return blank == std::string::npos ? std::string() : message.substr(blank + 2);
}

TEST_F(AccountTestServers, ApopAndAuthLoginDeliverTheConfiguredLinesExactly) {
  // Starts from an empty mailbox, so WaitForMailbox(…, 1) sees only this test's message.
  servers.FillMailbox(kHelpdeskUser, {});
  // A lone "." and a line starting with "." would end the message early or lose a dot unless
  // doubled on the wire.
  w.Configure("helpdesk@kestrix.test", ".\\nLine one\\n.leading dot\\n..two\\nEnd");
  Fill(servers.SmtpPort());
  EXPECT_THAT(Run(),
              ElementsAre("Email Test Started", "Connecting to POP3 Server", "Connected to POP3 server - Success",
                          "Server Supports Enhanced Authentication", "Verifying Username and Password",
                          "Username and Password Accepted - Success", "Disconnecting from POP3 server",
                          "Connecting to SMTP Server", "Connected to SMTP server - Success",
                          "Negotiating Authentication with SMTP Server", "Login Authentication is supported - Success",
                          "Verifying Username and Password", "Username and Password accepted - Success",
                          "Attempting to send email", "Switching to data mode", "Data mode started - Success",
                          "Sending email", "Email Sent - Success", "Disconnecting from SMTP server",
                          "Disconnected from SMTP server - Success", "Email Test Finished"));
  EXPECT_EQ(w.Button(kStartTest).Text(), "Start Test");
  // Waits for delivery, since the SMTP reply comes before the message lands in the mailbox.
  const auto mailbox = servers.WaitForMailbox(kHelpdeskUser, 1);
  ASSERT_EQ(mailbox.size(), 1u);
  const std::string& message = mailbox[0];
  EXPECT_NE(message.find("\nFrom: Kestrix Mail Test <alice@kestrix.test>\n"), std::string::npos) << message;
  EXPECT_NE(message.find("\nTo: Help Desk<helpdesk@kestrix.test>\n"), std::string::npos);
  EXPECT_NE(message.find("\nSubject: Kestrix mail test\n"), std::string::npos);
  EXPECT_NE(message.find("\nX-Priority: 1\nX-MSMail-Priority: High\nX-Mailer: Larkspur Internet and Email Tools\n"),
            std::string::npos);
  EXPECT_NE(message.find("with ESMTPA"), std::string::npos);  // the server took the login
  // Each "\\n" in the configured text became a line break, the dots came through as typed, and the
  // body gains a final newline.
  EXPECT_EQ(BodyOf(message), ".\nLine one\n.leading dot\n..two\nEnd\n");
}

// APOP is refused, so the test connects again and tries USER and PASS. That is refused too, and
// the run ends there without any SMTP step.
TEST_F(AccountTestServers, WrongPasswordLogsInTwiceThenGivesUp) {
  w.Configure("helpdesk@kestrix.test");
  Fill(servers.SmtpPort(), "not the password");
  EXPECT_THAT(Run(),
              ElementsAre("Email Test Started", "Connecting to POP3 Server", "Connected to POP3 server - Success",
                          "Server Supports Enhanced Authentication", "Verifying Username and Password",
                          // APOP refused: the test connects again and uses USER and PASS
                          "Connecting to POP3 Server", "Connected to POP3 server - Success",
                          "Server Supports Enhanced Authentication", "Verifying Username and Password",
                          "Password was rejected - Failed"));
  // The flag stays set after the run, showing the second login went by USER and PASS.
  EXPECT_TRUE(w.State().user_pass_fallback);
}

TEST_F(AccountTestServers, WithoutAuthLoginOnOfferTheMessageStillGoesOut) {
  servers.FillMailbox(kHelpdeskUser, {});
  w.Configure("helpdesk@kestrix.test");
  Fill(servers.SmtpPlainPort());
  const auto rows = Run();
  ASSERT_GE(rows.size(), 9u);
  // The first nine rows are the POP3 part and the SMTP connect, as in the first case; the check
  // starts from the AUTH negotiation.
  EXPECT_THAT(
      std::vector<std::string>(rows.begin() + 9, rows.end()),
      ElementsAre("Negotiating Authentication with SMTP Server",
                  "No Authentication mechanism could be agreed on - Failed", "Attempting to send email",
                  "Switching to data mode", "Data mode started - Success", "Sending email", "Email Sent - Success",
                  "Disconnecting from SMTP server", "Disconnected from SMTP server - Success", "Email Test Finished"));
  const auto mailbox = servers.WaitForMailbox(kHelpdeskUser, 1);
  ASSERT_EQ(mailbox.size(), 1u);
  // With no body given to Configure, this is the body the test sends.
  EXPECT_EQ(BodyOf(mailbox[0]), "Hello\nfrom the test\n");
  // No authenticated-submission mark in the received line, so the message went out without a
  // login.
  EXPECT_EQ(mailbox[0].find("with ESMTPA"), std::string::npos);
}

}  // namespace
}  // namespace kx::test
