// The mail account test against servers that misbehave: each case ends in a clear row and a
// stopped test, without a crash, a hang or a leak.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>

#include "servers/scripted_mail_peer.h"
#include "ui/itools/mail/mail_window.h"

namespace kx::test {
namespace {

using itools::kLogin;
using itools::kStartTest;
using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::IsSupersetOf;
using ::testing::Not;

// The replies SmtpDialogue uses at the steps a case may vary. Left at their defaults, every step
// succeeds and the EHLO reply offers LOGIN right after "AUTH ".
struct SmtpBehaviour {
  std::vector<std::string> ehlo_reply = {"250-mail.example", "250-AUTH LOGIN PLAIN", "250 8BITMIME"};
  std::string username_challenge = "334 VXNlcm5hbWU6";  // "Username:"
  std::string auth_result = "235 2.7.0 Authentication successful";
  std::string mail_from_reply = "250 2.1.0 Ok";
};

// Plays an SMTP server on one connection. It greets, then answers each client line by its first
// four characters until QUIT or end of input. Only the exact line "AUTH LOGIN" starts a login, so
// any other AUTH line gets 502. Each early return after a failed read ends the dialogue quietly
// when the client goes away mid-exchange.
void SmtpDialogue(PeerConnection& c, const SmtpBehaviour& b) {
  c.SendLine("220 mail.example ESMTP");
  while (auto line = c.ReadLine()) {
    // A line shorter than four characters yields the whole line, which then matches no verb and
    // gets 502.
    const std::string verb = line->substr(0, 4);
    if (verb == "EHLO") {
      // The whole reply in one write, as real servers send it.
      std::string reply;
      for (const auto& reply_line : b.ehlo_reply) reply += reply_line + "\r\n";
      c.Send(reply);
    } else if (*line == "AUTH LOGIN") {
      c.SendLine(b.username_challenge);
      // The username line's content is not checked, only that one arrived; the same holds for the
      // password below.
      if (!c.ReadLine()) return;
      c.SendLine("334 UGFzc3dvcmQ6");
      if (!c.ReadLine()) return;
      c.SendLine(b.auth_result);
    } else if (verb == "MAIL") {
      c.SendLine(b.mail_from_reply);
    } else if (verb == "RCPT") {
      c.SendLine("250 2.1.5 Ok");
    } else if (verb == "DATA") {
      c.SendLine("354 End data with <CR><LF>.<CR><LF>");
      // If the message never arrives in full, the dialogue ends without the queued reply.
      if (!c.ReadMessage()) return;
      c.SendLine("250 2.0.0 Ok: queued");
    } else if (verb == "QUIT") {
      c.SendLine("221 2.0.0 Bye");
      return;
    } else {
      c.SendLine("502 5.5.2 Error: command not recognized");
    }
  }
}

// A window on real loopback sockets with the account test open and user name and password entered.
// Each case sets the two servers with Servers and then runs with RunOrStop.
struct AccountTestFaults : ::testing::Test {
  WindowHarness h{HarnessLoop::kRealSockets};
  MailWindow w{h};

  AccountTestFaults() {
    // The sender address in the cases below is the user name at this address's domain.
    w.Configure("desk@kestrix.test");
    w.OpenAccountTest();
    w.Enter(5, "alice");
    w.Enter(6, "secret");
  }
  // Fields 3 and 4 take the POP3 and SMTP servers as host:port. Cases pass 1 for a server they
  // never expect to reach, because nothing listens there.
  void Servers(int pop3, int smtp) {
    w.Enter(3, "127.0.0.1:" + std::to_string(pop3));
    w.Enter(4, "127.0.0.1:" + std::to_string(smtp));
  }
  std::vector<std::string> Rows() const { return w.Rows(MailSlot::kAccountTest); }
  const Label& Caption() const { return w.Button(kStartTest); }
  // Runs until the test ends by itself, or (a test that waits for a reply that never comes) until
  // a virtual minute has passed, when the user presses "Stop Test".
  std::vector<std::string> RunOrStop() {
    w.Press(kStartTest);
    // The give-up point is one minute of the loop's own clock, not wall time.
    const std::int64_t give_up = h.Loop().NowMs() + 60'000;
    // Once the test only waits, time may pass in large steps.
    w.RunUntil([&] { return w.TestFinished() || h.Loop().NowMs() > give_up; }, std::chrono::seconds(5));
    // A test that ended by itself skips this. Otherwise the button must read "Stop Test", and the
    // second press cancels, which adds the "Email Test Cancelled" row.
    if (!w.TestFinished()) {
      EXPECT_EQ(Caption().Text(), "Stop Test");
      w.Press(kStartTest);
      EXPECT_TRUE(w.RunUntil([&] { return w.TestFinished(); }));
    }
    // Either way the caption returns to "Start Test", which is how every case sees the test as
    // stopped.
    EXPECT_EQ(Caption().Text(), "Start Test");
    return Rows();
  }
};

// Three presses give three message boxes in order. First the empty POP3 field, then the empty SMTP
// field, since a blank POP3 counts as given. Last the cleaner's Login with an empty server, which
// reuses the POP3 text. Neither timer ever starts.
TEST_F(AccountTestFaults, MissingServersAreAskedForAndNothingStarts) {
  w.Field(3).SetText("");
  w.Field(4).SetText("smtp.example");
  w.Press(kStartTest);
  w.Field(3).SetText(" ");  // blanks count as a server
  w.Field(4).SetText("");
  w.Press(kStartTest);
  w.OpenCleaner();
  w.Field(12).SetText("");
  w.Press(kLogin);
  // ASSERT rather than EXPECT, so the indexing below stays in range.
  ASSERT_EQ(h.boxes.shown.size(), 3u);
  EXPECT_EQ(h.boxes.shown[0].text, "Please specify a POP3 server before beginning the test !!");
  EXPECT_EQ(h.boxes.shown[1].text, "Please specify a SMTP server before beginning the test !!");
  EXPECT_EQ(h.boxes.shown[2].text, "Please specify a POP3 server before beginning the test !!");
  EXPECT_FALSE(w.F().GetTimer("tmETest").Enabled());
  EXPECT_FALSE(w.F().GetTimer("tmMBCleaner").Enabled());
  EXPECT_EQ(Caption().Text(), "Start Test");
}

// A refused connection puts test_step at -1 while the test still counts as running. The caption
// stays "Stop Test", and the cleaner's Login button and frame frMB are left as they were.
TEST_F(AccountTestFaults, SocketErrorOfTheTestLeavesTheIdleCleanerAlone) {
  Servers(1, 1);
  w.Press(kStartTest);
  // Waits for the error step only, not for the end, so the caption is checked before anyone
  // presses it.
  w.RunUntil([&] { return w.State().test_step == -1; });
  EXPECT_EQ(Caption().Text(), "Stop Test");  // until the user presses it
  EXPECT_EQ(w.Button(kLogin).Text(), "Login");
  EXPECT_TRUE(w.F().Get<Frame>("frMB").Visible());
}

TEST_F(AccountTestFaults, SilentServerWaitsUntilTheUserStops) {
  // The peer accepts and never replies, so only the one-minute give-up in RunOrStop ends this
  // test.
  ScriptedMailPeer pop3([](int, PeerConnection& c) { c.Silence(); });
  Servers(pop3.port(), 1);
  const auto rows = RunOrStop();
  EXPECT_THAT(rows, ElementsAre("Email Test Started", "Connecting to POP3 Server", "Email Test Cancelled"));
  EXPECT_EQ(h.boxes.shown.size(), 1u);
  EXPECT_EQ(h.boxes.shown.back().text, "Email Test Cancelled !!");
}

TEST_F(AccountTestFaults, ResetMidDialogueIsASocketError) {
  // Resets right after the first client line, so the error arrives mid-dialogue rather than at
  // connect.
  ScriptedMailPeer pop3([](int, PeerConnection& c) {
    c.SendLine("+OK ready");
    c.ReadLine();
    c.Reset();
  });
  Servers(pop3.port(), 1);
  const auto rows = RunOrStop();
  EXPECT_THAT(rows, Contains("Error occurred connecting to server - Connection reset by peer. - Failed"));
  EXPECT_EQ(rows.back(), "Email Test Cancelled");
}

TEST_F(AccountTestFaults, RefusedConnectionIsASocketError) {
  Servers(1, 1);  // nothing listens on port 1
  const auto rows = RunOrStop();
  EXPECT_THAT(rows, Contains("Error occurred connecting to server - Connection refused. - Failed"));
}

// 70000 is above the highest TCP port, 65535, so the socket rejects it before any connection. The
// row reads "Overflow" in the same form as a connection error, and the run never reaches SMTP.
TEST_F(AccountTestFaults, PortTheSocketRefusesIsReportedLikeASocketError) {
  w.Enter(3, "127.0.0.1:70000");
  w.Enter(4, "127.0.0.1:25");
  const auto rows = RunOrStop();
  EXPECT_THAT(rows, ElementsAre("Email Test Started", "Connecting to POP3 Server",
                                "Error occurred connecting to server - Overflow - Failed", "Email Test Cancelled"));
}

TEST_F(AccountTestFaults, GarbageAndAHugeLineNeitherCrashNorHang) {
  ScriptedMailPeer pop3([](int n, PeerConnection& c) {
    if (n == 0) {
      // The explicit length makes the leading NUL byte and what follows go out, which the const
      // char* constructor would cut off.
      c.Send(std::string("\x00\xff\r\x01garbage\n\n", 14));
      // A 10 MiB greeting ending in '>' with no '<': the test must read it whole and still carry
      // on.
      c.SendLine("+OK " + std::string(10 * 1024 * 1024, 'x') + ">");
      AcceptingPop3(c, "+OK again");
    }
  });
  ScriptedMailPeer smtp([](int, PeerConnection& c) { SmtpDialogue(c, {}); });
  Servers(pop3.port(), smtp.port());
  const auto rows = RunOrStop();
  // IsSupersetOf ignores order and extra rows, so whatever rows the garbage causes do not fail the
  // case.
  EXPECT_THAT(rows, IsSupersetOf({"Connected to POP3 server - Success", "Server Supports Simple Authentication",
                                  "Email Sent - Success"}));
}

// A '>' with no '<' gives no timestamp, so no APOP is tried; the server sees only USER and PASS.
TEST_F(AccountTestFaults, GreetingEndingInBracketWithoutOpeningOneHasNoTimestamp) {
  ScriptedMailPeer pop3([](int, PeerConnection& c) { AcceptingPop3(c, "+OK ready>"); });
  ScriptedMailPeer smtp([](int, PeerConnection& c) { SmtpDialogue(c, {}); });
  Servers(pop3.port(), smtp.port());
  const auto rows = RunOrStop();
  EXPECT_THAT(rows, Contains("Server Supports Simple Authentication"));
  EXPECT_EQ(rows.back(), "Email Test Finished");
  // The POP3 commands go out in lower case, hence "quit" here.
  const auto received = pop3.ReceivedUpTo("quit");
  EXPECT_THAT(received, ElementsAre("user alice", "pass secret", "quit"));
}

// The timestamp makes APOP the first try. Both the APOP and the PASS reply say the mailbox is
// locked, and the run ends on the two rows checked below.
TEST_F(AccountTestFaults, LockedMailboxAfterTheSecondTry) {
  ScriptedMailPeer pop3([](int, PeerConnection& c) {
    c.SendLine("+OK POP3 <77.88@mail.example>");
    while (auto line = c.ReadLine()) {
      if (line->rfind("user", 0) == 0) c.SendLine("+OK");
      if (line->rfind("APOP", 0) == 0 || line->rfind("pass", 0) == 0) {
        c.SendLine("-ERR [IN-USE] Unable to lock maildrop: Mailbox is LOCKED");
      }
    }
  });
  Servers(pop3.port(), 1);
  const auto rows = RunOrStop();
  EXPECT_THAT(std::vector<std::string>(rows.end() - 2, rows.end()),
              ElementsAre("Password was rejected - Failed", "Authentication failed because mailbox is locked."));
  const auto received = pop3.Received();
  ASSERT_EQ(received.size(), 3u);
  EXPECT_EQ(received[0].substr(0, 11), "APOP alice ");
  // "APOP alice " is 11 characters, followed by the 32-hex-digit digest that APOP sends.
  EXPECT_EQ(received[0].size(), 11u + 32u);
  EXPECT_EQ(received[1], "user alice");
  EXPECT_EQ(received[2], "pass secret");
}

// The "-ERR" reply ends the test by itself, so no "Email Test Cancelled" row follows; the Silence
// only keeps the connection open.
TEST_F(AccountTestFaults, RejectedUserNameEndsTheTest) {
  ScriptedMailPeer pop3([](int, PeerConnection& c) {
    c.SendLine("+OK ready");
    c.ReadLine();
    c.SendLine("-ERR no such user");
    c.Silence();
  });
  Servers(pop3.port(), 1);
  EXPECT_EQ(RunOrStop().back(), "Username was rejected - Failed");
}

// One EHLO variant: the AUTH line on offer and whether the test should log in with it.
struct EhloCase {
  const char* auth_line;
  bool logs_in;
};

// One window, one run after another: what an earlier run's server offered does not carry over.
TEST_F(AccountTestFaults, OnlyAuthSpaceLoginCounts) {
  // One POP3 peer serves all three runs; only the SMTP peer is new for each.
  ScriptedMailPeer pop3([](int, PeerConnection& pc) { AcceptingPop3(pc, "+OK ready"); });
  // Only "AUTH LOGIN" with a space counts. The "=" form and LOGIN listed after PLAIN both give the
  // no-mechanism row.
  for (const EhloCase c : {EhloCase{"250-AUTH LOGIN PLAIN", true}, EhloCase{"250-AUTH=LOGIN", false},
                           EhloCase{"250-AUTH PLAIN LOGIN", false}}) {
    SCOPED_TRACE(c.auth_line);
    SmtpBehaviour b;
    b.ehlo_reply = {"250-mail.example", c.auth_line, "250 8BITMIME"};
    ScriptedMailPeer smtp([b](int, PeerConnection& pc) { SmtpDialogue(pc, b); });
    Servers(pop3.port(), smtp.port());
    // Rows pile up across runs in the one window, so this count trims the earlier runs from the
    // result.
    const std::size_t before = Rows().size();
    const auto all_rows = RunOrStop();
    const std::vector<std::string> rows(all_rows.begin() + static_cast<std::ptrdiff_t>(before), all_rows.end());
    EXPECT_EQ(std::count(rows.begin(), rows.end(), "Login Authentication is supported - Success"), c.logs_in ? 1 : 0);
    EXPECT_EQ(std::count(rows.begin(), rows.end(), "No Authentication mechanism could be agreed on - Failed"),
              c.logs_in ? 0 : 1);
    const auto received = smtp.Received();
    ASSERT_GE(received.size(), 2u);
    EXPECT_EQ(received[0], "EHLO BOX");
    // Without an agreed mechanism, the command after EHLO is MAIL FROM rather than AUTH LOGIN.
    EXPECT_EQ(received[1], c.logs_in ? "AUTH LOGIN" : "MAIL FROM: <alice@kestrix.test>");
    EXPECT_EQ(rows.back(), "Email Test Finished");
  }
}

// The test answers only the username challenge it knows. To any other it sends nothing, and it
// waits until RunOrStop stops it.
TEST_F(AccountTestFaults, UnknownChallengeGetsNoAnswerAndTheTestWaits) {
  ScriptedMailPeer pop3([](int, PeerConnection& c) { AcceptingPop3(c, "+OK ready"); });
  SmtpBehaviour b;
  b.username_challenge = "334 dXNlcm5hbWU6";  // "username:"
  ScriptedMailPeer smtp([b](int, PeerConnection& c) { SmtpDialogue(c, b); });
  Servers(pop3.port(), smtp.port());
  const auto rows = RunOrStop();
  EXPECT_EQ(rows.back(), "Email Test Cancelled");
  // Just these two lines: no username ever went out.
  EXPECT_THAT(smtp.Received(), ElementsAre("EHLO BOX", "AUTH LOGIN"));
}

// A 535 reply to the login is logged as a failure, and the test still sends the message without
// authentication.
TEST_F(AccountTestFaults, RejectedLoginGoesOnWithoutAuthentication) {
  ScriptedMailPeer pop3([](int, PeerConnection& c) { AcceptingPop3(c, "+OK ready"); });
  SmtpBehaviour b;
  b.auth_result = "535 5.7.8 Error: authentication failed";
  ScriptedMailPeer smtp([b](int, PeerConnection& c) { SmtpDialogue(c, b); });
  Servers(pop3.port(), smtp.port());
  const auto rows = RunOrStop();
  EXPECT_THAT(rows, IsSupersetOf({"Username and Password were rejected - Failed",
                                  "Will try to continue without authentication", "Email Sent - Success"}));
  EXPECT_THAT(smtp.Received(), Contains("MAIL FROM: <alice@kestrix.test>"));
}

// A 5xx reply to MAIL FROM ends the test on its own row, before DATA.
TEST_F(AccountTestFaults, RejectedSenderEndsTheTest) {
  ScriptedMailPeer pop3([](int, PeerConnection& c) { AcceptingPop3(c, "+OK ready"); });
  SmtpBehaviour b;
  b.mail_from_reply = "553 5.7.1 Sender address rejected";
  ScriptedMailPeer smtp([b](int, PeerConnection& c) { SmtpDialogue(c, b); });
  Servers(pop3.port(), smtp.port());
  const auto rows = RunOrStop();
  EXPECT_EQ(rows.back(), "Sender address rejected - Failed");
  EXPECT_THAT(smtp.Received(), Not(Contains("DATA")));
}

// Connection 0 accepts the first command and then closes. The test logs the disconnect, connects
// again, logs in with USER and PASS on connection 1, and finishes normally.
TEST_F(AccountTestFaults, ServerThatClosesAfterLoginIsTriedAgainByUserAndPass) {
  ScriptedMailPeer pop3([](int n, PeerConnection& c) {
    if (n == 0) {
      c.SendLine("+OK ready <1.2@x>");
      c.ReadLine();
      c.SendLine("+OK logged in");
      return;  // closes before the test sends QUIT
    }
    AcceptingPop3(c, "+OK ready <1.2@x>");
  });
  ScriptedMailPeer smtp([](int, PeerConnection& c) { SmtpDialogue(c, {}); });
  Servers(pop3.port(), smtp.port());
  const auto rows = RunOrStop();
  EXPECT_THAT(rows, Contains("Server Disconnected Unexpectedly"));
  EXPECT_EQ(rows.back(), "Email Test Finished");
  EXPECT_THAT(pop3.Received(), Contains("user alice"));
}

}  // namespace
}  // namespace kx::test
