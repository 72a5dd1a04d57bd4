// The mailbox cleaner in its window against a real Dovecot on loopback.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>

#include "ui/itools/mail/mail_window.h"
#include "ui/itools/mail/real_servers.h"

namespace kx::test {
namespace {

using itools::kLogin;
using itools::kSelectAll;
using ::testing::ElementsAre;

// Fixture: each test gets a window with real sockets whose cleaner panel is already open with the
// loopback POP3 address, user and password filled in, so a test only fills the mailbox and presses
// Login.
struct CleanerServers : ::testing::Test {
  MailServers& servers = RealMailServers();
  // `h` must be declared before `w`, which is built from it; members are initialized in
  // declaration order.
  WindowHarness h{HarnessLoop::kRealSockets};
  MailWindow w{h};

  CleanerServers() {
    w.OpenCleaner();
    // Field 12 takes "host:port", with the port the running server reports.
    w.Enter(12, "127.0.0.1:" + std::to_string(servers.Pop3Port()));
    w.Enter(13, kMailUser);
    w.Enter(14, kMailPassword);
  }
  std::vector<std::string> Rows() const { return w.Rows(MailSlot::kMailboxCleaner); }
  // True when every row's check state equals `marked`; an empty list also gives true.
  bool AllMarked(bool marked) const {
    const auto& rows = w.List().Rows();
    return std::all_of(rows.begin(), rows.end(), [&](const ListRow& row) { return row.checked == marked; });
  }
};

TEST_F(CleanerServers, ListsDeletesTheMarkedMessagesAndListsWhatTheServerKept) {
  servers.FillMailbox(
      kMailUser, {MakeMessage("Ann <ann@example.org>", "one", 1000),
                  MakeMessage("Bob <bob@example.org>", "=?UTF-8?B?R3LDvMOfZQ==?=", 1536),
                  MakeMessage("Cy <cy@example.org>", "three", 2048), MakeMessage("Di <di@example.org>", "four", 4096),
                  MakeMessage("Ed <ed@example.org>", "five", 600)});
  w.Press(kLogin);
  // The first Login press connects and lists; the cleaner then waits for a choice, and the same
  // button reads Delete.
  ASSERT_TRUE(w.RunUntil([&] { return w.CleanerWaiting(); }));
  EXPECT_EQ(w.Button(kLogin).Text(), "Delete");
  // The second subject is an encoded word; the column shows it decoded to the single-byte text
  // written here.
  EXPECT_THAT(w.Column(1), ElementsAre("one",
                                       "Gr\xFC\xDF"
                                       "e",
                                       "three", "four", "five"));
  EXPECT_THAT(w.Column(2), ElementsAre("Ann <ann@example.org>", "Bob <bob@example.org>", "Cy <cy@example.org>",
                                       "Di <di@example.org>", "Ed <ed@example.org>"));
  EXPECT_EQ(w.Column(3)[0], "Alice <alice@kestrix.test>");
  EXPECT_EQ(w.Column(4)[0], "Mon, 2 Mar 2026 09:00:00 +0000");
  EXPECT_EQ(w.F().Get<TextBox>("txtMSGAmount").Text(), "5");
  EXPECT_TRUE(w.List().Visible());
  EXPECT_FALSE(w.CleanerLogView().Visible());
  // While the list is up, frame frMB is hidden and frSL shown.
  EXPECT_FALSE(w.F().Get<Frame>("frMB").Visible());
  EXPECT_TRUE(w.F().Get<Frame>("frSL").Visible());
  // Each listed message starts marked.
  EXPECT_TRUE(AllMarked(true));

  // Select All unmarks every row, then marks them again.
  w.Press(kSelectAll);
  EXPECT_TRUE(AllMarked(false));
  // With no row marked, Delete shows only a message box and the list stays up.
  w.Press(kLogin);  // nothing marked
  ASSERT_EQ(h.boxes.shown.size(), 1u);
  EXPECT_EQ(h.boxes.shown[0].text, "Please select some messages first.");
  EXPECT_TRUE(w.List().Visible());

  // Rows count from 0, so 1 and 3 are the second and fourth messages; the list keeps "one",
  // "three", "five".
  w.Mark(1, true);
  w.Mark(3, true);
  w.Press(kLogin);
  // Waits for three rows as well, since the cleaner relists after deleting and is waiting again
  // before the new list may be in.
  ASSERT_TRUE(w.RunUntil([&] { return w.CleanerWaiting() && w.List().Rows().size() == 3; }));
  EXPECT_THAT(w.Column(1), ElementsAre("one", "three", "five"));
  // The server's own mailbox must agree: the second kept message is "three".
  const auto kept = servers.Mailbox(kMailUser);
  ASSERT_EQ(kept.size(), 3u);
  EXPECT_NE(kept[1].find("Subject: three"), std::string::npos);

  const auto rows = Rows();
  EXPECT_EQ(std::count(rows.begin(), rows.end(), "Deleting Messages"), 1);
  EXPECT_EQ(std::count(rows.begin(), rows.end(), "Mailbox Cleaner Started"), 1);  // the relist is not a new run

  // Back ends the session and gives the socket up; the button goes back to Login and frMB shows
  // again.
  w.PressBack();
  ASSERT_TRUE(w.RunUntil([&] { return w.CleanerIdle(); }));
  EXPECT_EQ(w.Button(kLogin).Text(), "Login");
  EXPECT_TRUE(w.F().Get<Frame>("frMB").Visible());
  EXPECT_FALSE(w.State().cleaner_owns_socket);
}

// With a count of 0 the cleaner logs why it stops and ends without listing.
TEST_F(CleanerServers, EmptyMailboxStopsAfterTheCount) {
  servers.FillMailbox(kMailUser, {});
  w.Press(kLogin);
  ASSERT_TRUE(w.RunUntil([&] { return w.CleanerIdle(); }));
  EXPECT_THAT(Rows(),
              ElementsAre("Mailbox Cleaner Started", "Connecting to POP3 Server", "Connected to POP3 server - Success",
                          "Server Supports Enhanced Authentication", "Verifying Username and Password",
                          "Username and Password Accepted - Success", "Determining number of messages",
                          "Number of messages determined - 0 (0.0KB ) - Success",
                          "Not continuing as no messages were found", "Mailbox Cleaner Stopped"));
}

// A rejected password is tried once more over a new connection; the second rejection ends the run.
TEST_F(CleanerServers, WrongPasswordTwiceIsFinal) {
  w.Enter(14, "nope");
  w.Press(kLogin);
  ASSERT_TRUE(w.RunUntil([&] { return w.CleanerIdle(); }));
  const auto rows = Rows();
  EXPECT_EQ(std::count(rows.begin(), rows.end(), "Connecting to POP3 Server"), 2);
  EXPECT_THAT(std::vector<std::string>(rows.end() - 2, rows.end()),
              ElementsAre("Password was rejected - Failed", "Mailbox Cleaner Stopped"));
}

}  // namespace
}  // namespace kx::test
