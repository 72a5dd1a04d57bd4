// The mailbox cleaner against a scripted POP3 server: replies cut short or malformed, silence,
// resets, the keep-alive, and the timing of a keep-alive reply against "Delete".

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <optional>
#include <thread>

#include "servers/scripted_mail_peer.h"
#include "ui/forms/headless/loop_steps.h"
#include "ui/itools/mail/mail_window.h"

namespace kx::test {
namespace {

using itools::kLogin;
using itools::kStartTest;
using ::testing::Contains;
using ::testing::Each;
using ::testing::ElementsAre;
using ::testing::Eq;

// A POP3 mailbox of messages with the given headers; `stat` and `list_entries` can lie.
// Sends a reply the way a slow link may deliver it: cut within its first line and between that
// line's CR and LF, each piece after a short while.
struct Pieces {
  PeerConnection& c;
  bool apart;
  // With apart set, the cut points are 0, min(2, cr), cr + 1 and the end, each piece 5 ms after
  // the last. "+OK\r\n" goes out as "+O", "K\r" and "\n"; a LIST reply's lines after the first
  // travel in the last piece.
  bool Send(const std::string& bytes) {
    if (!apart) return c.Send(bytes);
    const std::size_t cr = bytes.find('\r');
    const std::size_t cuts[] = {0, std::min<std::size_t>(2, cr), cr + 1, bytes.size()};
    for (std::size_t i = 0; i + 1 < std::size(cuts); ++i) {
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
      // The first failed send ends the reply and reports failure.
      if (!c.Send(bytes.substr(cuts[i], cuts[i + 1] - cuts[i]))) return false;
    }
    return true;
  }
  bool SendLine(const std::string& line) { return Send(line + "\r\n"); }
  std::optional<std::string> ReadLine() { return c.ReadLine(); }
  void Reset() { c.Reset(); }
};

// A POP3 server function over a mailbox whose messages are given as header lists, each reported as
// 100 bytes. The stat and list_entries fields let a case make the counts disagree.
struct ScriptedMailbox {
  std::vector<std::vector<std::string>> headers;
  std::string stat;                        // empty: the true count
  int list_entries = -1;                   // -1: all of them
  // Not owned. The case's atomic is written by the case while the peer reads it, hence atomic.
  std::atomic<bool>* hold_noop = nullptr;  // while set, a NOOP's reply waits
  bool reset_on_noop = false;
  bool in_pieces = false;  // every reply in three pieces, CR and LF apart

  void operator()(int, PeerConnection& real) const {
    Pieces c{real, in_pieces};
    c.SendLine("+OK ready");
    while (auto line = c.ReadLine()) {
      // Commands are matched by their first four characters: "TOP " includes its space, and user
      // and pass are lower case.
      const std::string verb = line->substr(0, 4);
      if (verb == "user" || verb == "pass") {
        c.SendLine("+OK");
      } else if (verb == "STAT") {
        // The true STAT is the count and 100 bytes each: three messages give "+OK 3 300".
        c.SendLine(stat.empty() ? "+OK " + std::to_string(headers.size()) + " " + std::to_string(headers.size() * 100)
                                : stat);
      } else if (verb == "LIST") {
        std::string reply = "+OK\r\n";
        // Fewer entries than the count makes the LIST reply end early.
        const int entries = list_entries < 0 ? static_cast<int>(headers.size()) : list_entries;
        for (int i = 1; i <= entries; ++i) reply += std::to_string(i) + " 100\r\n";
        c.Send(reply + ".\r\n");
      } else if (verb == "TOP ") {
        // The 1-based message number after "TOP " picks headers[n - 1].
        const std::size_t n = std::stoul(line->substr(4));
        std::string reply = "+OK\r\n";
        for (const auto& h : headers[n - 1]) reply += h + "\r\n";
        // The headers, a blank line, one body line and the terminating dot.
        c.Send(reply + "\r\nbody\r\n.\r\n");
      } else if (verb == "NOOP") {
        if (reset_on_noop) return c.Reset();
        while (hold_noop != nullptr && hold_noop->load()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
        c.SendLine("+OK");
      } else if (verb == "DELE") {
        c.SendLine("+OK deleted");
      } else if (verb == "QUIT") {
        c.SendLine("+OK bye");
        return;
      } else {
        c.SendLine("-ERR");
      }
    }
  }
};

struct CleanerFaults : ::testing::Test {
  WindowHarness h{HarnessLoop::kRealSockets};
  MailWindow w{h};

  // Fields 12 to 14 take the cleaner's server, user and password.
  void Login(int port) {
    w.OpenCleaner();
    w.Enter(12, "127.0.0.1:" + std::to_string(port));
    w.Enter(13, "alice");
    w.Enter(14, "secret");
    w.Press(kLogin);
  }
  std::vector<std::string> Rows() const { return w.Rows(MailSlot::kMailboxCleaner); }
  const Label& Caption() const { return w.Button(kLogin); }
  // Ends a cleaner that waits for a reply that never comes, as the user would.
  void CancelAfterAMinute() {
    const std::int64_t give_up = h.Loop().NowMs() + 60'000;
    w.RunUntil([&] { return w.CleanerIdle() || h.Loop().NowMs() > give_up; }, std::chrono::seconds(5));
    if (!w.CleanerIdle()) {
      EXPECT_EQ(Caption().Text(), "Cancel Login");
      w.Press(kLogin);
      EXPECT_TRUE(w.RunUntil([&] { return w.CleanerIdle(); }));
    }
    EXPECT_EQ(Caption().Text(), "Login");
    EXPECT_EQ(Rows().back(), "Mailbox Cleaner Stopped");
  }
};

// n messages, each with subject "message i" and one From line.
std::vector<std::vector<std::string>> Headers(int count) {
  std::vector<std::vector<std::string>> headers;
  for (int i = 1; i <= count; ++i) headers.push_back({"Subject: message " + std::to_string(i), "From: x@y"});
  return headers;
}

TEST_F(CleanerFaults, ListEndingBeforeTheCountIsAFailure) {
  ScriptedMailbox box{Headers(3)};
  box.list_entries = 2;
  ScriptedMailPeer pop3(box);
  Login(pop3.port());
  CancelAfterAMinute();
  EXPECT_THAT(Rows(), Contains("The list of messages ended early - Failed"));
}

TEST_F(CleanerFaults, StatWithoutTwoNumbersIsAFailure) {
  ScriptedMailbox box{Headers(3)};
  box.stat = "+OK 3";
  ScriptedMailPeer pop3(box);
  Login(pop3.port());
  CancelAfterAMinute();
  EXPECT_THAT(Rows(), Contains("The number of messages could not be determined - Failed"));
}

TEST_F(CleanerFaults, SilenceWaitsForCancelLogin) {
  ScriptedMailPeer pop3([](int, PeerConnection& c) { c.Silence(); });
  Login(pop3.port());
  CancelAfterAMinute();
  EXPECT_THAT(Rows(), ElementsAre("Mailbox Cleaner Started", "Connecting to POP3 Server", "Mailbox Cleaner Stopped"));
}

// Answers user, pass and STAT, claiming four messages, then sends one LIST entry and resets.
TEST_F(CleanerFaults, ResetDuringTheListIsASocketError) {
  ScriptedMailPeer pop3([](int, PeerConnection& c) {
    c.SendLine("+OK ready");
    for (int i = 0; i < 3; ++i) {
      c.ReadLine();
      c.SendLine(i == 2 ? "+OK 4 400" : "+OK");
    }
    c.ReadLine();  // LIST
    c.Send("+OK\r\n1 100\r\n");
    c.Reset();
  });
  Login(pop3.port());
  CancelAfterAMinute();
  EXPECT_THAT(Rows(), Contains("Error occurred connecting to server - Connection reset by peer. - Failed"));
  // The list never appears, because its reply was cut off.
  EXPECT_FALSE(w.State().list_shown);
}

TEST_F(CleanerFaults, ResetWhileTheListIsShownBringsTheLogBackWithTheError) {
  ScriptedMailbox box{Headers(2)};
  box.reset_on_noop = true;
  ScriptedMailPeer pop3(box);
  Login(pop3.port());
  ASSERT_TRUE(w.RunUntil([&] { return w.CleanerWaiting(); }));
  // The NOOP keep-alive draws the reset that puts the cleaner into its error step.
  ASSERT_TRUE(w.RunUntil([&] { return w.State().cleaner_step == -1; }));
  EXPECT_TRUE(w.CleanerLogView().Visible());
  EXPECT_FALSE(w.List().Visible());
  EXPECT_TRUE(w.F().Get<Frame>("frMB").Visible());
  EXPECT_EQ(Caption().Text(), "Cancel Login");  // until the user presses it
  CancelAfterAMinute();
  EXPECT_THAT(Rows(), Contains("Error occurred connecting to server - Connection reset by peer. - Failed"));
}

TEST_F(CleanerFaults, HeaderPrefixesProgressAndKeepAlive) {
  // Of the two From lines, the upper-case "FROM:" is not taken and "From: second" is shown;
  // Reply-To appears in no column.
  ScriptedMailbox box{{{"FROM: first", "From: second", "Subject: one", "Reply-To: no@where", "To: me", "Date: today"},
                       {"Subject: two"},
                       {"Subject: three"}}};
  ScriptedMailPeer pop3(box);
  Login(pop3.port());
  // The header progress, looked at more often than it can change (a tick is 100 ms).
  std::vector<std::string> widths;
  const auto header_progress = [&] {
    const std::string& page = w.CleanerLogView().Page();
    const auto row = page.find("Downloading message headers");
    if (row == std::string::npos) return;
    // 15 skips "height=5 width=" to reach the width value.
    const auto at = page.find("height=5 width=", row) + 15;
    const std::string width = page.substr(at, page.find('>', at) - at);
    if (widths.empty() || widths.back() != width) widths.push_back(width);
  };
  ASSERT_TRUE(w.RunUntil(
      [&] {
        header_progress();
        return w.CleanerWaiting();
      },
      std::chrono::milliseconds(10)));
  // 100 bytes / 1024 = 0.0977, shown rounded as 0.098KB.
  EXPECT_THAT(w.List().Rows()[0].texts, ElementsAre("0.098KB", "one", "second", "me", "today"));
  EXPECT_EQ(w.List().Rows()[2].key, "K3");
  EXPECT_EQ(w.List().Rows()[2].tag, "3");

  // Unrounded, in order.
  EXPECT_THAT(widths, ElementsAre("0%", "33.3333333333333%", "66.6666666666667%", "100%"));

  // A minute with the list shown: a NOOP every 51 ticks.
  const auto noops = [&] {
    const auto received = pop3.Received();
    return std::count(received.begin(), received.end(), "NOOP");
  };
  const auto before = noops();
  w.RunUntil([&, start = h.Loop().NowMs()] { return h.Loop().NowMs() >= start + 60'000; });
  // 60000 ms over 51 ticks of 100 ms, that is 5100 ms, gives about 11.8, so 10 to 12 NOOPs.
  EXPECT_GE(noops() - before, 10);
  EXPECT_LE(noops() - before, 12);

  // Back: QUIT and the login view.
  w.PressBack();
  ASSERT_TRUE(w.RunUntil([&] { return w.CleanerIdle(); }));
  EXPECT_EQ(pop3.ReceivedUpTo("QUIT").back(), "QUIT");
  EXPECT_EQ(Rows().back(), "Deleting Messages");
  EXPECT_EQ(Caption().Text(), "Login");
}

// Delete is pressed while a NOOP reply is still pending. Once the server answers, the deletion
// still goes ahead.
TEST_F(CleanerFaults, KeepAliveAnsweredAfterDeleteLetsTheDeletionGoAhead) {
  std::atomic<bool> hold{true};
  ScriptedMailbox box{Headers(3)};
  box.hold_noop = &hold;
  ScriptedMailPeer pop3(box);
  Login(pop3.port());
  ASSERT_TRUE(w.RunUntil([&] { return w.CleanerWaiting(); }));
  const auto sent = [&](const std::string& command) {
    const auto received = pop3.Received();
    return std::count(received.begin(), received.end(), command) > 0;
  };
  ASSERT_TRUE(w.RunUntil([&] { return sent("NOOP"); }));
  // Unmarking rows 0 and 2 leaves only the second message, so only "DELE 2" goes out.
  w.Mark(0, false);
  w.Mark(2, false);
  w.Press(kLogin);  // Delete, while the NOOP waits for its reply
  // Released only after the press, so the Delete meets a pending NOOP.
  hold = false;
  ASSERT_TRUE(w.RunUntil([&] { return sent("DELE 2"); }));
  EXPECT_FALSE(sent("DELE 1"));
  EXPECT_FALSE(sent("DELE 3"));
}

TEST_F(CleanerFaults, RepliesInPiecesAreJoinedIntoLines) {
  ScriptedMailbox box{Headers(5)};
  box.in_pieces = true;
  ScriptedMailPeer pop3(box);
  Login(pop3.port());
  ASSERT_TRUE(w.RunUntil([&] { return w.CleanerWaiting(); }));
  EXPECT_THAT(w.Column(1), ElementsAre("message 1", "message 2", "message 3", "message 4", "message 5"));
  EXPECT_THAT(w.Column(0), Each(Eq("0.098KB")));
  // Five messages of 100 bytes: 500 / 1024 = 0.488KB.
  EXPECT_THAT(Rows(), Contains("Number of messages determined - 5 (0.488KB ) - Success"));
}

TEST_F(CleanerFaults, BackDuringTheHeaderDownloadStopsAtOnce) {
  // Forty messages make the header download last long enough to press Back during it.
  ScriptedMailbox box{Headers(40)};
  ScriptedMailPeer pop3(box);
  Login(pop3.port());
  ASSERT_TRUE(w.RunUntil([&] { return w.F().Get<PushButton>("cmdEmailBack").Visible(); }));
  w.PressBack();
  ASSERT_TRUE(w.RunUntil([&] { return w.CleanerIdle(); }));
  EXPECT_FALSE(w.F().Get<PushButton>("cmdEmailBack").Visible());
  EXPECT_TRUE(w.F().Get<Frame>("frMB").Visible());
  EXPECT_EQ(pop3.ReceivedUpTo("QUIT").back(), "QUIT");
}

TEST_F(CleanerFaults, TheTwoToolsTakeTurnsOnTheSocket) {
  ScriptedMailPeer pop3([](int, PeerConnection& c) { c.Silence(); });
  Login(pop3.port());
  // The Login press is registered, but its first tick has not run yet.
  SettleLoop(h.Loop());  // pressed, its first tick still to come
  w.OpenAccountTest();
  w.Field(3).SetText("127.0.0.1:1");
  w.Field(4).SetText("127.0.0.1:1");
  w.Press(kStartTest);
  ASSERT_EQ(h.boxes.shown.size(), 1u);
  EXPECT_NE(h.boxes.shown[0].text.find("Mailbox Cleaner"), std::string::npos);
  // The test is refused with a box naming the cleaner: it stays at step 0 with its timer off.
  EXPECT_EQ(w.State().test_step, 0);
  EXPECT_FALSE(w.F().GetTimer("tmETest").Enabled());

  // And the other way round, while the test waits for a silent server.
  ScriptedMailPeer silent([](int, PeerConnection& c) { c.Silence(); });
  w.OpenCleaner();
  CancelAfterAMinute();
  w.OpenAccountTest();
  w.Field(3).SetText("127.0.0.1:" + std::to_string(silent.port()));
  w.Press(kStartTest);  // free again
  EXPECT_EQ(w.Button(kStartTest).Text(), "Stop Test");
  // Step 2 is reached while the test waits on the silent POP3 server; the cleaner's Login is then
  // refused the same way.
  w.RunUntil([&] { return w.State().test_step == 2; });
  w.OpenCleaner();
  w.Press(kLogin);
  ASSERT_EQ(h.boxes.shown.size(), 2u);
  EXPECT_NE(h.boxes.shown[1].text.find("Email Test"), std::string::npos);
  EXPECT_EQ(w.State().cleaner_step, 0);
  EXPECT_EQ(Caption().Text(), "Login");
}

}  // namespace
}  // namespace kx::test
