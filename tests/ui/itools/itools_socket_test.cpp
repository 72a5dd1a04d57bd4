// The window's socket as the mail tools meet it, against real peers on loopback (the poll() loop
// in virtual time, so that the tools' pauses cost nothing): received data cut into lines and
// handed to the tool that holds the socket, one line finished before the next, and socket errors,
// raised at once or reported later, written to the owner's log with the owner stopped.

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

#include "fake_mail_tool.h"
#include "log/log_rows.h"
#include "net/loopback_peer.h"
#include "platform/posix/sockets_posix.h"
#include "support/window_harness.h"
#include "ui/itools/receive_buffer.h"

namespace kx::test {
namespace {

using namespace std::chrono_literals;

TEST(ReceiveBuffer, CutsAtCrLfAndKeepsTheRest) {
  ReceiveBuffer buffer;
  buffer.Append("+OK one\r\n+OK t");
  EXPECT_EQ(buffer.TakeLine(), "+OK one");
  EXPECT_EQ(buffer.TakeLine(), std::nullopt);
  buffer.Append("wo\r");
  EXPECT_EQ(buffer.TakeLine(), std::nullopt);  // a CR alone ends nothing
  buffer.Append("\n\r\na\nb\r\n");
  EXPECT_EQ(buffer.TakeLine(), "+OK two");
  EXPECT_EQ(buffer.TakeLine(), "");
  EXPECT_EQ(buffer.TakeLine(), "a\nb");
  EXPECT_EQ(buffer.Pending(), "");
}

class IToolsSocket : public ::testing::Test {
 protected:
  void SetUp() override {
    launcher_.SetBounds(RectAt(271, 80, 481, 121));
    launcher_.Show();
    h_.context.launcher = &launcher_;
    window_ = std::make_unique<IToolsWindow>(h_.context);
    test_ = &InstallFake(*window_, MailSlot::kAccountTest);
    cleaner_ = &InstallFake(*window_, MailSlot::kMailboxCleaner);
    window_->GetForm().Load();
  }

  // Runs the loop until `done`; bounded by the peers, which give up and close by themselves.
  bool RunUntil(const std::function<bool()>& done) {
    const auto deadline = std::chrono::steady_clock::now() + 20s;
    h_.Loop().RunUntil([&] { return done() || std::chrono::steady_clock::now() > deadline; });
    return done();
  }
  std::string LogPage(MailSlot slot) {
    return window_->GetForm().Get<HtmlView>(slot == MailSlot::kAccountTest ? "edht" : "cdht").Page();
  }
  MailState& State() { return test_->context.state; }

  WindowHarness h_{HarnessLoop::kRealSockets};
  PosixSocketApi peer_api_;
  Form launcher_{h_.app, "frmKestrix"};
  std::unique_ptr<IToolsWindow> window_;
  FakeMailTool* test_ = nullptr;
  FakeMailTool* cleaner_ = nullptr;
};

TEST_F(IToolsSocket, LinesAreHandedOneByOneEachAfterTheLastOnesPause) {
  LoopbackPeer peer(peer_api_, [](PeerSession& session) {
    session.Send("+OK one\r\n+OK two\r\n");
    session.Receive(2);  // both lines handled
    session.Send("+OK thr");
    std::this_thread::sleep_for(20ms);
    session.Send("ee\r\n");
    session.Receive(1);
  });
  std::vector<std::int64_t> handled_at;
  std::vector<bool> auth_flag_seen;
  test_->on_press = [&](int) { test_->context.socket.Connect("127.0.0.1", peer.port()); };
  test_->on_line = [&](const std::string&) {
    handled_at.push_back(h_.Loop().NowMs());
    auth_flag_seen.push_back(State().auth_login_offered);
    h_.Loop().Pause(2600ms);  // as the account test does for every line
    State().auth_login_offered = true;
    test_->context.socket.SendData("k");
  };
  window_->RunAction(itools::kStartTest);
  ASSERT_TRUE(RunUntil([&] { return test_->lines.size() == 3; }));
  peer.Join();
  EXPECT_EQ(test_->lines, (std::vector<std::string>{"+OK one", "+OK two", "+OK three"}));
  EXPECT_TRUE(cleaner_->lines.empty());
  // What a line of the EHLO reply found stays found through the later pieces of the reply.
  EXPECT_EQ(auth_flag_seen, (std::vector<bool>{false, true, true}));
  ASSERT_EQ(handled_at.size(), 3u);
  EXPECT_GE(handled_at[1] - handled_at[0], 2600);  // the second line of a block waits for the first
  EXPECT_GE(handled_at[2] - handled_at[1], 2600);
}

TEST_F(IToolsSocket, TheCleanerGetsTheLinesWhileItHoldsTheSocketAndNoneOnceClosed) {
  LoopbackPeer peer(peer_api_, [](PeerSession& session) {
    session.Send("+OK bye\r\n+OK after\r\n");
    session.ReceiveUntilClosed();
  });
  cleaner_->on_press = [&](int) {
    State().cleaner_owns_socket = true;
    cleaner_->context.socket.Connect("127.0.0.1", peer.port());
  };
  cleaner_->on_line = [&](const std::string& line) {
    if (line == "+OK bye") cleaner_->context.socket.CloseSocket();
  };
  window_->RunAction(itools::kLogin);
  ASSERT_TRUE(RunUntil([&] { return !cleaner_->lines.empty() && cleaner_->context.socket.State() == kStateClosed; }));
  peer.Join();
  EXPECT_EQ(cleaner_->lines, std::vector<std::string>{"+OK bye"});  // the rest came while closing
  EXPECT_TRUE(test_->lines.empty());
}

TEST_F(IToolsSocket, AnErrorLaterStopsTheOwnerAndIsLoggedInItsLog) {
  for (const MailSlot slot : {MailSlot::kAccountTest, MailSlot::kMailboxCleaner}) {
    const bool cleaner = slot == MailSlot::kMailboxCleaner;
    SCOPED_TRACE(cleaner ? "cleaner" : "test");
    FakeMailTool& owner = cleaner ? *cleaner_ : *test_;
    State() = MailState{};
    State().cleaner_owns_socket = cleaner;
    (cleaner ? State().cleaner_step : State().test_step) = 2;
    test_->failures = cleaner_->failures = 0;
    owner.context.socket.Connect("127.0.0.1", RefusingLoopbackPort(peer_api_));
    ASSERT_TRUE(RunUntil([&] { return owner.failures > 0; }));
    EXPECT_NE(LogPage(slot).find(FailureMessage("Error occurred connecting to server - Connection refused.")),
              std::string::npos);
    EXPECT_EQ(State().test_step, cleaner ? 0 : -1);
    EXPECT_EQ(State().cleaner_step, cleaner ? -1 : 0);
    EXPECT_TRUE(State().skip_next_line);
    EXPECT_EQ(test_->failures, 1);  // both hear of it: the cleaner switches its list off
    EXPECT_EQ(cleaner_->failures, 1);
    EXPECT_FALSE(owner.context.timer.Enabled());  // stopped at -1 until its button is pressed
  }
  EXPECT_FALSE(window_->GetForm().Unload());  // the cleaner is stopped, not idle
  EXPECT_EQ(h_.boxes.shown.back().text,
            "You cannot close Internet and Email Tools while the Mailbox Cleaner is in use.");
}

TEST_F(IToolsSocket, AnErrorRaisedAtOnceIsReportedAsALaterOneWouldBe) {
  struct Case {
    std::function<void(MailSocket&)> call;
    const char* description;
  } cases[] = {
      {[](MailSocket& s) { s.Connect("", 110); }, "Cannot assign requested address."},
      {[](MailSocket& s) { s.Connect("127.0.0.1", 70000); }, "Overflow"},
      {[](MailSocket& s) { s.SendData("quit\r\n"); },
       "Wrong protocol or connection state for the requested "
       "transaction or request."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.description);
    State().test_step = 3;
    c.call(test_->context.socket);
    EXPECT_NE(LogPage(MailSlot::kAccountTest)
                  .find(FailureMessage(std::string("Error occurred connecting to server - ") + c.description)),
              std::string::npos);
    EXPECT_EQ(State().test_step, -1);
    EXPECT_EQ(test_->context.socket.State(), kStateClosed);
  }
  EXPECT_NE(LogPage(MailSlot::kMailboxCleaner).find("Welcome"), std::string::npos);
  EXPECT_EQ(LogPage(MailSlot::kMailboxCleaner).find("Failed"), std::string::npos);
}

}  // namespace
}  // namespace kx::test
