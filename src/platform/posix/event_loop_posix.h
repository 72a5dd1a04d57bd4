#pragma once
// The event loop on POSIX: poll() over non-blocking sockets, timers on the steady clock, tasks
// that any thread may post, and host-name look-ups on worker threads that post their completion
// back. Socket notifications follow the rules stated in platform/event_loop.h, which are
// Winsock's: poll() only says what is ready now, so the socket shim tells the loop what Winsock's
// own stack would know (a connect started, a receive or accept made, a send that would block).
//
// In virtual time (for tests of windows against real servers) timers and pauses run on a clock
// that jumps ahead instead of being waited for: when nothing has happened on the sockets, the
// tasks or the look-ups for a short real while, the clock moves to the next timer. A pause moves it
// at once. The order of lines, pauses and ticks stays the one of real time, at no cost in wall
// time, as long as peers answer within that quiet while (loopback servers do).

#include <atomic>
#include <chrono>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

#include "platform/event_loop.h"

namespace kx {

class PosixEventLoop final : public EventLoop {
 public:
  enum class Time { kReal, kVirtual };
  // How long the sockets must stay quiet before virtual time jumps to the next timer.
  static constexpr std::chrono::milliseconds kQuietWhile{40};

  // A shorter quiet while suits peers known to answer at once (a benchmark's local server).
  explicit PosixEventLoop(Time time = Time::kReal, std::chrono::milliseconds quiet_while = kQuietWhile);
  ~PosixEventLoop() override;
  PosixEventLoop(const PosixEventLoop&) = delete;
  PosixEventLoop& operator=(const PosixEventLoop&) = delete;

  void Post(std::function<void()> task) override;
  TimerId StartTimer(std::chrono::milliseconds interval, std::function<void()> tick) override;
  void StopTimer(TimerId id) override;
  bool WatchSocket(NativeSocket socket, std::uint32_t mask,
                   std::function<void(const SocketNotification&)> handler) override;
  void UnwatchSocket(NativeSocket socket) override;
  ResolveRequest ResolveHostName(const std::string& name, std::function<void(const ResolveCompletion&)> done) override;
  void CancelResolve(ResolveRequest request) override;
  void Run() override;
  void RunUntil(const std::function<bool()>& done) override;
  void Quit() override;
  void Wait(const std::function<bool()>& done) override;
  void WakeWait() override;
  void Pause(std::chrono::milliseconds duration) override;
  bool Waiting() const override { return waits_ > 0; }
  std::int64_t NowMs() const override;

  // What the socket shim tells the loop, on the loop's thread. Sockets not watched are ignored.
  void NoteConnectStarted(NativeSocket socket);
  void NoteListening(NativeSocket socket);
  void NoteReceiveCalled(NativeSocket socket);
  void NoteAcceptCalled(NativeSocket socket);
  void NoteSendWouldBlock(NativeSocket socket);
  void NoteClosed(NativeSocket socket);

 private:
  using Handler = std::function<void(const SocketNotification&)>;
  enum class Role { kIdle, kConnecting, kConnected, kListening, kDatagram, kDone };
  struct Watch {
    std::uint64_t generation = 0;
    std::uint32_t mask = 0;
    std::shared_ptr<Handler> handler;
    Role role = Role::kIdle;
    bool read_armed = true;
    bool accept_armed = true;
    bool write_armed = false;
    // The peer hung up while a read notification waits for its receive: poll() would report the
    // hang-up at every turn, so the socket sits out until the receive re-arms it.
    bool parked = false;
  };
  struct Timer {
    std::int64_t interval_ms = 1;
    std::function<void()> tick;
    std::int64_t due_ms = 0;
    bool running = false;
  };
  struct Resolver {
    std::thread thread;
    std::shared_ptr<std::atomic<bool>> finished;
  };

  void Turn(const std::function<bool()>& done);
  bool ShouldStop(const std::function<bool()>& done) const { return quit_ || done(); }
  int PollTimeoutMs() const;
  // The earliest due time of a timer that may tick now (not inside its own tick).
  std::optional<std::int64_t> EarliestDue() const;
  // Blocks until the wake descriptor is written or `timeout_ms` (-1: no limit) has passed.
  void WaitForWake(int timeout_ms);
  static short Interest(const Watch& w);
  void DeliverReadiness(int fd, std::uint64_t generation);
  void Notify(int fd, std::uint32_t kind, int error);
  void RunDueTimer(TimerId id);
  void FinishResolve(const ResolveCompletion& completion);
  void ReapResolvers(bool all);
  Watch* Find(NativeSocket socket);

  int wake_fd_ = -1;
  mutable std::mutex tasks_mutex_;
  std::deque<std::function<void()>> tasks_;

  std::map<TimerId, std::shared_ptr<Timer>> timers_;
  TimerId next_timer_ = 1;

  std::map<int, Watch> watches_;
  std::uint64_t next_generation_ = 1;

  std::map<ResolveRequest, std::function<void(const ResolveCompletion&)>> pending_resolves_;
  ResolveRequest next_request_ = 1;
  std::vector<Resolver> resolvers_;

  std::atomic<bool> quit_{false};
  int depth_ = 0;

  Time time_;
  std::chrono::milliseconds quiet_while_;
  std::int64_t virtual_now_ms_ = 0;
  int waits_ = 0;
  std::uint64_t waits_ended_ = 0;
  std::atomic<std::uint64_t> wakes_{0};
};

}  // namespace kx
