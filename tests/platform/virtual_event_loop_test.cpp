// The virtual loop: tasks in order, timers in due order on a clock the test moves.

#include "platform/virtual_event_loop.h"

#include <gtest/gtest.h>

namespace kx {
namespace {

using std::chrono::milliseconds;

// Both timers are due at 60, and the expected list runs the 30 ms timer there before the 20 ms
// one. A task posted from a tick runs at the same virtual time, before the next due timer.
TEST(VirtualEventLoop, TimersRunInDueOrderAndPostedTasksBetweenThem) {
  VirtualEventLoop loop;
  std::vector<std::string> seen;
  loop.StartTimer(milliseconds(30), [&] { seen.push_back("30@" + std::to_string(loop.NowMs())); });
  loop.StartTimer(milliseconds(20), [&] {
    seen.push_back("20@" + std::to_string(loop.NowMs()));
    loop.Post([&] { seen.push_back("task@" + std::to_string(loop.NowMs())); });
  });
  loop.Advance(milliseconds(60));
  EXPECT_EQ(seen,
            (std::vector<std::string>{"20@20", "task@20", "30@30", "20@40", "task@40", "30@60", "20@60", "task@60"}));
  EXPECT_EQ(loop.NowMs(), 60);
}

// The lambda captures id by reference, so it holds the returned id by the first tick at 10.
// Without the stop, 100 ms would give ten ticks.
TEST(VirtualEventLoop, ATimerStoppedInItsOwnTickGetsNoMore) {
  VirtualEventLoop loop;
  int ticks = 0;
  TimerId id = kNoTimer;
  id = loop.StartTimer(milliseconds(10), [&] {
    ++ticks;
    loop.StopTimer(id);
  });
  loop.Advance(milliseconds(100));
  EXPECT_EQ(ticks, 1);
  EXPECT_FALSE(loop.HasTimer(id));
}

// The nested Advance of 50 ms passes four more due times of the 10 ms timer. Expecting one tick
// and a depth of 1 means none of them runs inside the running callback.
TEST(VirtualEventLoop, ATickIsNeverReentered) {
  VirtualEventLoop loop;
  int depth = 0, max_depth = 0, ticks = 0;
  loop.StartTimer(milliseconds(10), [&] {
    ++ticks;
    max_depth = std::max(max_depth, ++depth);
    loop.Advance(milliseconds(50));  // a blocking step that lets other events run
    --depth;
  });
  loop.Advance(milliseconds(10));
  EXPECT_EQ(max_depth, 1);
  EXPECT_EQ(ticks, 1);
}

// Three ticks of a 500 ms timer end at 1500, so RunUntil jumps the clock from one due time to the
// next. The Run afterwards returns once the posted Quit has run.
TEST(VirtualEventLoop, RunUntilMovesTimeToTheNextTimer) {
  VirtualEventLoop loop;
  int ticks = 0;
  loop.StartTimer(milliseconds(500), [&] { ++ticks; });
  loop.RunUntil([&] { return ticks == 3; });
  EXPECT_EQ(loop.NowMs(), 1500);
  loop.Post([&] { loop.Quit(); });
  loop.Run();
  EXPECT_TRUE(loop.QuitRequested());
}

// WatchSocket answers false and ResolveHostName answers 0.
TEST(VirtualEventLoop, SocketsAreNotOffered) {
  VirtualEventLoop loop;
  EXPECT_FALSE(loop.WatchSocket(3, kSocketRead, [](const SocketNotification&) {}));
  EXPECT_EQ(loop.ResolveHostName("example", [](const ResolveCompletion&) {}), 0u);
}

}  // namespace
}  // namespace kx
