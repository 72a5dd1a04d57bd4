#pragma once
// The event loop on Windows: the thread's message loop. Posted tasks and timers go through a
// message-only window of the loop's own; socket readiness and finished host look-ups come from
// Winsock as messages to the socket layer's hidden window: a "STATIC" window titled
// "SOCKET_WINDOW" whose window procedure is replaced, created when the first socket is watched
// and destroyed when nothing is watched or looked up any more, with the messages registered under
// the executable's base name followed by ".WinsockMessage" and ".ResolveMessage".
// No Win32 type appears here, so that tests may include it.

#include <memory>

#include "platform/event_loop.h"

namespace kx {

class Win32EventLoop final : public EventLoop {
 public:
  // To be made and run on one thread, the one whose messages it pumps.
  Win32EventLoop();
  ~Win32EventLoop() override;
  Win32EventLoop(const Win32EventLoop&) = delete;
  Win32EventLoop& operator=(const Win32EventLoop&) = delete;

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
  bool Waiting() const override;
  std::int64_t NowMs() const override;

  // For tests of the hidden window: whether it exists now.
  bool HasSocketWindow() const;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace kx
