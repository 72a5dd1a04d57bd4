#pragma once
// The event loop of tests: a clock that moves only when the test advances it. Posted tasks run in
// order; due timers run in the order they fall due (ties in the order they were started), each tick
// at most once per due time and never inside its own tick. Sockets and name look-ups belong to the
// real loops: here they are refused.

#include <cstdint>
#include <deque>
#include <functional>
#include <map>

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

  // Runs the posted tasks that are waiting now (and those they post), without moving the clock.
  void RunPosted();
  // Moves the clock forward by `duration`, running every task and every timer tick that falls
  // due on the way, in time order.
  void Advance(std::chrono::milliseconds duration);

  std::int64_t NowMs() const { return now_ms_; }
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
};

}  // namespace kx
