#pragma once
// The event loop of tests: a clock that moves only when the test advances it. Posted tasks run in
// order; due timers run in the order they fall due (ties in the order they were started), each tick
// at most once per due time and never inside its own tick. Sockets and name look-ups belong to the
// real loops: here they are refused. A pause moves the clock at once; a wait for work on another
// thread blocks until that work wakes it.

#include <cstdint>
#include <deque>
#include <functional>
#include <condition_variable>
#include <map>
#include <mutex>

#include "platform/event_loop.h"

namespace kx {

class VirtualEventLoop final : public EventLoop {
 public:
  void Post(std::function<void()> task) override;
  TimerId StartTimer(std::chrono::milliseconds interval, std::function<void()> tick) override;
  void StopTimer(TimerId id) override;

  // Not available without a network: WatchSocket answers false, ResolveHostName 0.
  bool WatchSocket(NativeSocket socket, std::uint32_t mask,
                   std::function<void(const SocketNotification&)> handler) override;
  void UnwatchSocket(NativeSocket socket) override;
  ResolveRequest ResolveHostName(const std::string& name, std::function<void(const ResolveCompletion&)> done) override;
  void CancelResolve(ResolveRequest request) override;

  // Runs posted tasks and, when none is left, moves the clock to the next due timer; returns on
  // Quit() or when nothing is left to do (a test must not hang on an empty loop).
  void Run() override;
  // The same, until `done` answers true.
  void RunUntil(const std::function<bool()>& done) override;
  void Quit() override;

  // Nothing else runs during a wait. A wait for another thread gives up (throwing) after a long
  // real time, so that a test whose worker never finishes fails instead of hanging.
  void Wait(const std::function<bool()>& done) override;
  void WakeWait() override;
  void Pause(std::chrono::milliseconds duration) override;
  bool Waiting() const override { return waits_ > 0; }
  std::int64_t NowMs() const override { return now_ms_; }

  // Runs the posted tasks that are waiting now (and those they post), without moving the clock.
  void RunPosted();
  // Moves the clock forward by `duration`, running every task and every timer tick that falls
  // due on the way, in time order.
  void Advance(std::chrono::milliseconds duration);

  bool HasTimer(TimerId id) const { return timers_.count(id) != 0; }
  std::size_t TimerCount() const { return timers_.size(); }
  bool QuitRequested() const { return quit_; }

 private:
  struct VirtualTimer {
    std::int64_t interval_ms = 0;
    std::int64_t due_ms = 0;
    std::function<void()> tick;
    bool running = false;
  };

  // The timer due first at or before `limit_ms`, kNoTimer when none.
  TimerId NextDue(std::int64_t limit_ms) const;
  void RunTick(TimerId id);
  bool RunOnePosted();

  std::deque<std::function<void()>> posted_;
  std::map<TimerId, VirtualTimer> timers_;
  TimerId next_id_ = 1;
  std::int64_t now_ms_ = 0;
  bool quit_ = false;
  int waits_ = 0;
  std::mutex wake_mutex_;
  std::condition_variable wake_;
  std::uint64_t wakes_ = 0;
};

}  // namespace kx
