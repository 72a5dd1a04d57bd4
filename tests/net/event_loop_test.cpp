// The event loop's contract, run on the platform's real loop: the poll() loop natively, the Win32
// message loop with its hidden socket window under Wine.

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <string>
#include <thread>
#include <vector>

#include "net/loop_runner.h"
#include "net/loopback_peer.h"
#include "net/net_platform.h"

namespace kx::test {
namespace {

using namespace std::chrono_literals;

// All event kinds are watched, so tests also see notifications they do not expect.
constexpr std::uint32_t kAllSocketEvents = kSocketRead | kSocketWrite | kSocketAccept | kSocketConnect | kSocketClose;

class EventLoopTest : public ::testing::Test {
 protected:
  void SetUp() override {
    platform_ = MakeNetPlatform();
    // Startup must report error 0 before any socket is opened.
    ASSERT_EQ(platform_.sockets->Startup().error, 0);
  }
  void TearDown() override {
    // Sockets are closed before the loop is dropped, and Cleanup comes last, after everything that
    // uses sockets is gone.
    for (NativeSocket s : opened_) platform_.sockets->Close(s);
    platform_.loop.reset();
    platform_.sockets->Cleanup();
  }

  EventLoop& loop() { return *platform_.loop; }
  SocketApi& sockets() { return *platform_.sockets; }
  SocketApi& peer_sockets() { return *platform_.peer_sockets; }

  // Records each notification in seen and then calls also; seen is captured by reference and must
  // outlive the watch, and the socket goes to opened_ so TearDown closes it.
  NativeSocket OpenWatched(SocketKind kind, std::vector<SocketNotification>& seen,
                           std::function<void(const SocketNotification&)> also = {}) {
    const NativeSocket s = sockets().Open(kind);
    EXPECT_NE(s, kNoSocket);
    opened_.push_back(s);
    EXPECT_TRUE(loop().WatchSocket(s, kAllSocketEvents, [&seen, also](const SocketNotification& n) {
      seen.push_back(n);
      if (also) also(n);
    }));
    return s;
  }

  // Starts a connect the way the socket layer does: on a watched socket, answered "would block".
  void StartConnect(NativeSocket s, std::uint16_t port) {
    // Connect either completes at once or fails with 10035, the would-block answer; the outcome
    // then arrives as a connect notification.
    const int rc = sockets().Connect(s, {kLoopback, port});
    if (rc != 0) {
      EXPECT_EQ(sockets().LastError(), 10035);
    }
  }

  static bool Has(const std::vector<SocketNotification>& seen, std::uint32_t kind) {
    for (const auto& n : seen) {
      if (n.kind == kind) return true;
    }
    return false;
  }

  NetPlatform platform_;
  std::vector<NativeSocket> opened_;
};

TEST_F(EventLoopTest, PostedTasksRunInOrderAndATaskPostedByATaskRunsAfterThem) {
  std::string order;
  loop().Post([&] {
    order += "a";
    // A task posted while a task runs is queued behind "b", which was posted earlier.
    loop().Post([&] { order += "c"; });
  });
  loop().Post([&] { order += "b"; });
  ASSERT_TRUE(RunUntilOrTimeout(loop(), [&] { return order.size() == 3; }));
  EXPECT_EQ(order, "abc");
}

TEST_F(EventLoopTest, TaskPostedFromAnotherThreadWakesTheLoop) {
  std::atomic<bool> ran{false};
  std::thread poster([&] {
    // The delay lets the loop block in its wait first, so the post must wake it.
    std::this_thread::sleep_for(30ms);
    loop().Post([&] { ran = true; });
  });
  const bool done = RunUntilOrTimeout(loop(), [&] { return ran.load(); });
  poster.join();
  EXPECT_TRUE(done);
}

TEST_F(EventLoopTest, TimerStoppedInsideItsTickGetsNoMoreTicks) {
  int ticks = 0;
  TimerId id = kNoTimer;
  // StartTimer returns before any tick, so id is set by the time the callback reads it through its
  // reference.
  id = loop().StartTimer(10ms, [&] {
    if (++ticks == 3) loop().StopTimer(id);
  });
  ASSERT_TRUE(RunUntilOrTimeout(loop(), [&] { return ticks == 3; }));
  // 120 ms is twelve more periods, and none may tick.
  RunFor(loop(), 120ms);
  EXPECT_EQ(ticks, 3);
}

TEST_F(EventLoopTest, TickIsNeverReenteredWhileItRunsANestedLoop) {
  int ticks = 0;
  bool inside = false;
  bool reentered = false;
  int other_ticks_inside = 0;
  // The first tick runs a nested loop for 150 ms; the slow timer must not tick inside it, while
  // the other timer must.
  const TimerId slow = loop().StartTimer(10ms, [&] {
    if (inside) reentered = true;
    ++ticks;
    if (ticks == 1) {
      inside = true;
      RunFor(loop(), 150ms);  // a modal dialog inside a step
      inside = false;
    }
  });
  const TimerId other = loop().StartTimer(10ms, [&] {
    if (inside) ++other_ticks_inside;
  });
  ASSERT_TRUE(RunUntilOrTimeout(loop(), [&] { return ticks >= 3; }));
  loop().StopTimer(slow);
  loop().StopTimer(other);
  EXPECT_FALSE(reentered);
  EXPECT_GT(other_ticks_inside, 0) << "other timers keep ticking while a tick blocks in a nested loop";
}

TEST_F(EventLoopTest, QuitEndsNestedRunsAndTheLoopRunsAgainAfterwards) {
  bool nested_returned = false;
  loop().Post([&] {
    loop().Post([&] { loop().Quit(); });
    // The predicate never holds, so only the posted Quit ends this nested run; the 10 s guard ends
    // the outer Run if Quit fails to.
    loop().RunUntil([] { return false; });
    nested_returned = true;
  });
  const TimerId guard = loop().StartTimer(10s, [&] { loop().Quit(); });
  loop().Run();
  loop().StopTimer(guard);
  EXPECT_TRUE(nested_returned);

  bool again = false;
  loop().Post([&] { again = true; });
  // A Quit does not keep the loop from running again.
  EXPECT_TRUE(RunUntilOrTimeout(loop(), [&] { return again; }));
}

// A wait stands for a call that blocks the thread: what arrives meanwhile comes afterwards, in the
// order it came, and a timer that fell due several times ticks once.
TEST_F(EventLoopTest, AWaitHoldsTasksTicksAndSocketEventsUntilItEnds) {
  std::vector<std::string> seen;
  std::vector<SocketNotification> socket_events;
  std::atomic<bool> peer_may_send{false};
  // The peer waits for the flag, so its data arrives during the wait.
  LoopbackPeer peer(peer_sockets(), [&](PeerSession& session) {
    session.WaitFor(peer_may_send);
    session.Send("hello");
  });
  const NativeSocket s = OpenWatched(SocketKind::kStream, socket_events, [&](const SocketNotification& n) {
    if (n.kind == kSocketRead) seen.push_back("read");
  });
  StartConnect(s, peer.port());
  // The connection is complete before the timer and the wait begin.
  ASSERT_TRUE(RunUntilOrTimeout(loop(), [&] { return Has(socket_events, kSocketConnect); }));

  int ticks = 0;
  const TimerId timer = loop().StartTimer(20ms, [&] {
    ++ticks;
    seen.push_back("tick");
  });
  bool waited = false;
  loop().Post([&] {
    std::atomic<bool> finished{false};
    std::thread worker([&] {
      peer_may_send = true;
      std::this_thread::sleep_for(250ms);  // a dozen ticks' worth, and the peer's data arrives
      finished = true;
      // WakeWait follows setting finished, so Wait checks its predicate again and sees it true.
      loop().WakeWait();
    });
    // Posted before the wait begins, so it must run only after the wait ends.
    loop().Post([&] { seen.push_back("task"); });
    const int ticks_before = ticks;
    EXPECT_FALSE(loop().Waiting());
    loop().Wait([&] {
      EXPECT_TRUE(loop().Waiting());
      return finished.load();
    });
    worker.join();
    EXPECT_EQ(ticks, ticks_before) << "no tick inside a wait";
    EXPECT_TRUE(seen.empty() || seen.back() != "read") << "no socket event inside a wait";
    seen.push_back("waited");
    waited = true;
  });
  ASSERT_TRUE(RunUntilOrTimeout(loop(), [&] {
    // Runs until the wait is done, the data has been read once and at least two ticks came.
    return waited && std::count(seen.begin(), seen.end(), "read") == 1 && std::count(seen.begin(), seen.end(), "tick") >= 2;
  }));
  loop().StopTimer(timer);
  peer.Join();
  const auto at = std::find(seen.begin(), seen.end(), "waited");
  ASSERT_NE(at, seen.end());
  // After the wait: the task posted before it, then the data, then exactly one catching-up tick
  // before the next ones come at their pace.
  std::vector<std::string> after(at + 1, seen.end());
  // The task comes first; the read and the one catching-up tick follow in either order.
  ASSERT_GE(after.size(), 3u);
  EXPECT_EQ(after[0], "task");
  EXPECT_EQ(std::count(after.begin(), after.begin() + 3, "read"), 1);
  EXPECT_EQ(std::count(after.begin(), after.begin() + 3, "tick"), 1);
}

TEST_F(EventLoopTest, APauseLastsItsTimeAndAQuitDuringItEndsTheRunAfterwards) {
  int ticks_inside = 0;
  bool inside = false;
  const TimerId timer = loop().StartTimer(10ms, [&] {
    if (inside) ++ticks_inside;
  });
  std::int64_t paused_ms = 0;
  loop().Post([&] {
    loop().Post([&] { loop().Quit(); });  // held: the pause is not cut short
    // Quit from another thread, joined before Pause starts, so it is pending during the whole
    // pause and ends Run once the pause returns.
    std::thread([&loop = loop()] { loop.Quit(); }).join();
    const std::int64_t start = loop().NowMs();
    inside = true;
    loop().Pause(200ms);
    inside = false;
    paused_ms = loop().NowMs() - start;
  });
  const TimerId guard = loop().StartTimer(10s, [&] { loop().Quit(); });
  loop().Run();
  loop().StopTimer(guard);
  loop().StopTimer(timer);
  // The pause lasted its full 200 ms and no tick ran inside it.
  EXPECT_GE(paused_ms, 200);
  EXPECT_EQ(ticks_inside, 0);
}

TEST_F(EventLoopTest, ConnectCompletionIsFollowedByAWriteNotification) {
  LoopbackPeer peer(peer_sockets(), [](PeerSession& session) { session.Receive(1); });
  std::vector<SocketNotification> seen;
  const NativeSocket s = OpenWatched(SocketKind::kStream, seen);
  StartConnect(s, peer.port());
  ASSERT_TRUE(RunUntilOrTimeout(loop(), [&] { return Has(seen, kSocketWrite); }));
  ASSERT_GE(seen.size(), 2u);
  // The connect notification comes first with error 0, then the write notification.
  EXPECT_EQ(seen[0].kind, kSocketConnect);
  EXPECT_EQ(seen[0].error, 0);
  EXPECT_EQ(seen[0].socket, s);
  EXPECT_EQ(seen[1].kind, kSocketWrite);
  const std::uint8_t byte = 'x';
  // Sends the one byte the peer waits for, so the peer session can finish.
  sockets().Send(s, &byte, 1);
}

TEST_F(EventLoopTest, RefusedConnectArrivesAsTheConnectNotificationsError) {
  const std::uint16_t port = RefusingLoopbackPort(peer_sockets());
  std::vector<SocketNotification> seen;
  const NativeSocket s = OpenWatched(SocketKind::kStream, seen);
  StartConnect(s, port);
  ASSERT_TRUE(RunUntilOrTimeout(loop(), [&] { return Has(seen, kSocketConnect); }));
  EXPECT_EQ(seen[0].kind, kSocketConnect);
  // A refused connect is reported as the connect notification carrying the error code the test
  // expects, not as a separate event.
  EXPECT_EQ(seen[0].error, 10061);
}

TEST_F(EventLoopTest, ReadIsReportedAgainWhileDataWaitsAndTheCloseComesAfterTheData) {
  const std::string sent(100, 'd');
  LoopbackPeer peer(peer_sockets(), [&](PeerSession& session) {
    session.Send(sent);
    session.Close();
  });
  std::string got;
  int reads = 0;
  std::vector<SocketNotification> seen;
  NativeSocket s = kNoSocket;
  s = OpenWatched(SocketKind::kStream, seen, [&](const SocketNotification& n) {
    // A 10-byte buffer for 100 bytes keeps one notification from draining the data; on close the
    // rest is read out.
    std::uint8_t buffer[10];
    if (n.kind == kSocketRead) {
      ++reads;
      const int count = sockets().Recv(s, buffer, sizeof buffer);  // less than waits: asks again
      if (count > 0) got.append(reinterpret_cast<char*>(buffer), static_cast<std::size_t>(count));
    } else if (n.kind == kSocketClose) {
      for (int count; (count = sockets().Recv(s, buffer, sizeof buffer)) > 0;) {
        got.append(reinterpret_cast<char*>(buffer), static_cast<std::size_t>(count));
      }
    }
  });
  StartConnect(s, peer.port());
  ASSERT_TRUE(RunUntilOrTimeout(loop(), [&] { return Has(seen, kSocketClose); }));
  EXPECT_EQ(got, sent);
  EXPECT_GE(reads, 2) << "a read that leaves data waiting is reported again";
  EXPECT_EQ(seen.back().kind, kSocketClose);
  EXPECT_EQ(seen.back().error, 0);
  // Nothing follows the close.
  const std::size_t count = seen.size();
  RunFor(loop(), 50ms);
  EXPECT_EQ(seen.size(), count);
}

TEST_F(EventLoopTest, WriteIsReportedOnceAFullSendBufferDrains) {
  std::atomic<bool> start_reading{false};
  std::size_t peer_got = 0;
  LoopbackPeer peer(peer_sockets(), [&](PeerSession& session) {
    session.WaitFor(start_reading);
    peer_got = session.ReceiveUntilClosed().size();
  });
  std::vector<SocketNotification> seen;
  const NativeSocket s = OpenWatched(SocketKind::kStream, seen);
  StartConnect(s, peer.port());
  ASSERT_TRUE(RunUntilOrTimeout(loop(), [&] { return Has(seen, kSocketWrite); }));
  seen.clear();

  const std::vector<std::uint8_t> block(64 * 1024, 'w');
  std::size_t accepted = 0;
  int last = 0;
  // Fills the send buffer in 64 KiB blocks until Send returns -1 with the would-block code; the
  // 10000 bound limits the loop.
  for (int i = 0; i < 10000 && (last = sockets().Send(s, block.data(), block.size())) > 0; ++i) {
    accepted += static_cast<std::size_t>(last);
  }
  ASSERT_EQ(last, -1);
  ASSERT_EQ(sockets().LastError(), 10035);
  RunFor(loop(), 30ms);
  EXPECT_FALSE(Has(seen, kSocketWrite)) << "no write notification while the system still refuses bytes";

  start_reading = true;
  ASSERT_TRUE(RunUntilOrTimeout(loop(), [&] { return Has(seen, kSocketWrite); }));
  // Shutting down the send side ends the peer's ReceiveUntilClosed, so the peer's count can be
  // compared with the bytes accepted.
  sockets().ShutdownSend(s);
  peer.Join();
  EXPECT_EQ(peer_got, accepted);
}

TEST_F(EventLoopTest, WaitingConnectionIsReportedAsAccept) {
  std::vector<SocketNotification> seen;
  const NativeSocket listener = OpenWatched(SocketKind::kStream, seen);
  Ipv4Endpoint bound{};
  ASSERT_EQ(sockets().Bind(listener, {kLoopback, 0}), 0);
  ASSERT_EQ(sockets().Listen(listener, 5), 0);
  ASSERT_EQ(sockets().LocalEndpoint(listener, bound), 0);

  const NativeSocket client = peer_sockets().Open(SocketKind::kStream);
  // The peer's blocking connect completes in the listen backlog, so the accept notification
  // follows without any accept call yet.
  ASSERT_EQ(peer_sockets().Connect(client, {kLoopback, bound.port}), 0);  // blocking: completes in the backlog
  ASSERT_TRUE(RunUntilOrTimeout(loop(), [&] { return Has(seen, kSocketAccept); }));
  const NativeSocket accepted = sockets().Accept(listener);
  EXPECT_NE(accepted, kNoSocket);
  Ipv4Endpoint peer{};
  EXPECT_EQ(sockets().PeerEndpoint(accepted, peer), 0);
  EXPECT_EQ(peer.address, kLoopback);
  sockets().Close(accepted);
  peer_sockets().Close(client);
}

TEST_F(EventLoopTest, DottedQuadResolvesWithoutALookUp) {
  std::vector<ResolveCompletion> done;
  const ResolveRequest request =
      loop().ResolveHostName("127.0.0.1", [&](const ResolveCompletion& c) { done.push_back(c); });
  // A nonzero request id is expected, and the completion must carry the same id.
  ASSERT_NE(request, 0u);
  ASSERT_TRUE(RunUntilOrTimeout(loop(), [&] { return !done.empty(); }));
  EXPECT_EQ(done[0].request, request);
  EXPECT_EQ(done[0].error, 0);
  EXPECT_EQ(done[0].first_address, "127.0.0.1");
}

TEST_F(EventLoopTest, CancelledResolveDeliversNothing) {
  bool delivered = false;
  const ResolveRequest request =
      loop().ResolveHostName("127.0.0.1", [&](const ResolveCompletion&) { delivered = true; });
  ASSERT_NE(request, 0u);
  // Cancelled before the loop runs; the 200 ms give a completion time to arrive, and none may.
  loop().CancelResolve(request);
  RunFor(loop(), 200ms);
  EXPECT_FALSE(delivered);
}

}  // namespace
}  // namespace kx::test
