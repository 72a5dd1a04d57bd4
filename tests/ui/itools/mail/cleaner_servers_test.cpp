// The mailbox cleaner against a real Dovecot on loopback.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>

#include "ui/itools/mail/mail_panels.h"
#include "ui/itools/mail/real_servers.h"

namespace kx::test {
namespace {

using ::testing::ElementsAre;

struct CleanerServers : ::testing::Test {
  MailServers& servers = RealMailServers();
  WindowHarness h{HarnessLoop::kRealSockets};
  MailPanels p{h};

  CleanerServers() {
    p.cleaner_server.SetText("127.0.0.1:" + std::to_string(servers.Pop3Port()));
    p.cleaner_user.SetText(kMailUser);
    p.cleaner_password.SetText(kMailPassword);
  }
  bool Waiting() { return p.cleaner.ListShown() && p.cleaner.Step() == 12; }
  std::vector<std::string> Column(int column) const {
    std::vector<std::string> texts;
    for (const auto& row : p.ls.Rows()) texts.push_back(row.texts[static_cast<std::size_t>(column)]);
    return texts;
  }
};

TEST_F(CleanerServers, ListsDeletesTheMarkedMessagesAndListsWhatTheServerKept) {
  servers.FillMailbox(kMailUser, {MakeMessage("Ann <ann@example.org>", "one", 1000),
                                  MakeMessage("Bob <bob@example.org>", "=?UTF-8?B?R3LDvMOfZQ==?=", 1536),
                                  MakeMessage("Cy <cy@example.org>", "three", 2048),
                                  MakeMessage("Di <di@example.org>", "four", 4096),
                                  MakeMessage("Ed <ed@example.org>", "five", 600)});
  p.cleaner.Press();
  ASSERT_TRUE(p.RunUntil([&] { return Waiting(); }));
  EXPECT_EQ(p.cleaner_button.Text(), "Delete");
  EXPECT_THAT(Column(1), ElementsAre("one", "Gr\xFC\xDF" "e", "three", "four", "five"));
  EXPECT_THAT(Column(2), ElementsAre("Ann <ann@example.org>", "Bob <bob@example.org>", "Cy <cy@example.org>",
                                     "Di <di@example.org>", "Ed <ed@example.org>"));
  EXPECT_EQ(Column(3)[0], "Alice <alice@kestrix.test>");
  EXPECT_EQ(Column(4)[0], "Mon, 2 Mar 2026 09:00:00 +0000");
  EXPECT_EQ(p.txtMSGAmount.Text(), "5");
  EXPECT_TRUE(p.ls.Visible());
  EXPECT_FALSE(p.cdht.Visible());
  EXPECT_FALSE(p.frMB.Visible());
  EXPECT_TRUE(p.frSL.Visible());
  for (const auto& row : p.ls.Rows()) EXPECT_TRUE(row.checked);

  // Select All unmarks every row, then marks them again.
  p.cleaner.SelectAll();
  for (const auto& row : p.ls.Rows()) EXPECT_FALSE(row.checked);
  p.cleaner.Press();  // nothing marked
  ASSERT_EQ(h.boxes.shown.size(), 1u);
  EXPECT_EQ(h.boxes.shown[0].text, "Please select some messages first.");
  EXPECT_TRUE(p.ls.Visible());

  p.ls.SetRowChecked(1, true);
  p.ls.SetRowChecked(3, true);
  p.cleaner.Press();
  ASSERT_TRUE(p.RunUntil([&] { return Waiting() && p.ls.Rows().size() == 3; }));
  EXPECT_THAT(Column(1), ElementsAre("one", "three", "five"));
  const auto kept = servers.Mailbox(kMailUser);
  ASSERT_EQ(kept.size(), 3u);
  EXPECT_NE(kept[1].find("Subject: three"), std::string::npos);

  const auto rows = MailPanels::Rows(p.cleaner_log);
  EXPECT_EQ(std::count(rows.begin(), rows.end(), "Deleting Messages"), 1);
  EXPECT_EQ(std::count(rows.begin(), rows.end(), "Mailbox Cleaner Started"), 1);  // the relist is not a new run

  p.cleaner.Back();
  ASSERT_TRUE(p.RunUntil([&] { return p.CleanerIdle(); }));
  EXPECT_EQ(p.cleaner_button.Text(), "Login");
  EXPECT_TRUE(p.frMB.Visible());
  EXPECT_FALSE(p.link.cleaner_owns_socket);
}

TEST_F(CleanerServers, EmptyMailboxStopsAfterTheCount) {
  servers.FillMailbox(kMailUser, {});
  p.cleaner.Press();
  ASSERT_TRUE(p.RunUntil([&] { return p.CleanerIdle(); }));
  EXPECT_THAT(MailPanels::Rows(p.cleaner_log),
              ElementsAre("Mailbox Cleaner Started", "Connecting to POP3 Server", "Connected to POP3 server - Success",
                          "Server Supports Enhanced Authentication", "Verifying Username and Password",
                          "Username and Password Accepted - Success", "Determining number of messages",
                          "Number of messages determined - 0 (0.0KB ) - Success",
                          "Not continuing as no messages were found", "Mailbox Cleaner Stopped"));
}

TEST_F(CleanerServers, WrongPasswordTwiceIsFinal) {
  p.cleaner_password.SetText("nope");
  p.cleaner.Press();
  ASSERT_TRUE(p.RunUntil([&] { return p.CleanerIdle(); }));
  const auto rows = MailPanels::Rows(p.cleaner_log);
  EXPECT_EQ(std::count(rows.begin(), rows.end(), "Connecting to POP3 Server"), 2);
  EXPECT_THAT(std::vector<std::string>(rows.end() - 2, rows.end()),
              ElementsAre("Password was rejected - Failed", "Mailbox Cleaner Stopped"));
}

}  // namespace
}  // namespace kx::test
