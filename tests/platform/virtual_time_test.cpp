// Virtual time: the test loop and the poll() loop in virtual time keep the order of ticks, pauses
// and waits that real time gives, without spending it.

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "net/loopback_peer.h"
#include "platform/posix/event_loop_posix.h"
#include "platform/posix/sockets_posix.h"
#include "platform/virtual_event_loop.h"

namespace kx {
namespace {

using namespace std::chrono_literals;

TEST(VirtualEventLoop, APauseInsideATickMovesTheClockAndLateTicksComeOnceAfterIt) {
  VirtualEventLoop loop;
  std::vector<std::string> seen;
  int ticks = 0;
  loop.StartTimer(500ms, [&] {
    ++ticks;
    seen.push_back("tick@" + std::to_string(loop.NowMs()));
    if (ticks == 1) {
      loop.Post([&] { seen.push_back("task@" + std::to_string(loop.NowMs())); });
      loop.Pause(2600ms);
      seen.push_back("paused@" + std::to_string(loop.NowMs()));
    }
  });
  loop.Advance(4000ms);
  EXPECT_EQ(seen, (std::vector<std::string>{"tick@500", "paused@3100", "task@3100", "tick@3100", "tick@3600"}));
}

TEST(VirtualEventLoop, AWaitForAnotherThreadEndsWhenItIsWokenAndRunsNothingMeanwhile) {
  VirtualEventLoop loop;
  int ticks = 0;
  loop.StartTimer(10ms, [&] { ++ticks; });
  std::atomic<bool> finished{false};
  std::thread worker([&] {
    std::this_thread::sleep_for(50ms);
    finished = true;
    loop.WakeWait();
  });
  loop.Wait([&] { return finished.load(); });
  worker.join();
  EXPECT_EQ(ticks, 0);
  EXPECT_EQ(loop.NowMs(), 0);
  EXPECT_FALSE(loop.Waiting());
}

// The poll() loop in virtual time: a peer on loopback answers each line; each answer is "paused
// over" for 2.6 s and a 500 ms timer runs beside. Fifteen answers cost 39 s of loop time and
// almost none of the wall's.
TEST(PosixVirtualTime, PausesAndTicksCostNoWallTimeAndKeepTheirOrder) {
  PosixEventLoop loop(PosixEventLoop::Time::kVirtual);
  PosixSocketApi sockets(&loop);
  PosixSocketApi peer_sockets;
  ASSERT_EQ(sockets.Startup().error, 0);
  constexpr int kLines = 15;
  test::LoopbackPeer peer(peer_sockets, [&](test::PeerSession& session) {
    for (int i = 0; i < kLines; ++i) {
      if (session.Receive(1).empty()) return;
      session.Send("+OK " + std::to_string(i) + "\r\n");
    }
  });
  const NativeSocket s = sockets.Open(SocketKind::kStream);
  std::vector<std::string> seen;
  int answers = 0;
  ASSERT_TRUE(loop.WatchSocket(s, kSocketConnect | kSocketRead | kSocketClose, [&](const SocketNotification& n) {
    if (n.kind == kSocketConnect) {
      sockets.Send(s, reinterpret_cast<const std::uint8_t*>("?"), 1);
      return;
    }
    if (n.kind != kSocketRead) return;
    std::uint8_t buffer[64];
    if (sockets.Recv(s, buffer, sizeof buffer) <= 0) return;
    seen.push_back("answer@" + std::to_string(loop.NowMs()));
    loop.Pause(2600ms);
    if (++answers < kLines) sockets.Send(s, reinterpret_cast<const std::uint8_t*>("?"), 1);
  }));
  int ticks = 0;
  const TimerId timer = loop.StartTimer(500ms, [&] { ++ticks; });
  if (sockets.Connect(s, {test::kLoopback, peer.port()}) != 0) {
    ASSERT_EQ(sockets.LastError(), 10035);
  }

  const auto wall_start = std::chrono::steady_clock::now();
  loop.RunUntil([&] { return answers == kLines; });
  const auto wall = std::chrono::steady_clock::now() - wall_start;
  loop.StopTimer(timer);
  peer.Join();
  sockets.Close(s);
  sockets.Cleanup();

  ASSERT_EQ(seen.size(), static_cast<std::size_t>(kLines));
  EXPECT_EQ(seen.front(), "answer@0");
  EXPECT_EQ(seen.back(), "answer@" + std::to_string(2600 * (kLines - 1)));
  // A blocked thread lets at most one tick through after each pause (none when the next answer is
  // already there, which comes first), as real time does.
  EXPECT_GE(ticks, 1);
  EXPECT_LE(ticks, kLines);
  EXPECT_LT(wall, 39s / 4) << "virtual pauses must not be spent";
}

TEST(PosixVirtualTime, TimersJumpAheadOnlyOnceThePeerIsQuiet) {
  PosixEventLoop loop(PosixEventLoop::Time::kVirtual);
  std::vector<std::string> seen;
  loop.StartTimer(500ms, [&] { seen.push_back("tick@" + std::to_string(loop.NowMs())); });
  std::thread poster([&] {
    std::this_thread::sleep_for(10ms);
    loop.Post([&] { seen.push_back("task@" + std::to_string(loop.NowMs())); });
  });
  loop.RunUntil([&] { return seen.size() == 3; });
  poster.join();
  EXPECT_EQ(seen, (std::vector<std::string>{"task@0", "tick@500", "tick@1000"}));
}

}  // namespace
}  // namespace kx
