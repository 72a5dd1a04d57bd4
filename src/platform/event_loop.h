#pragma once
// The program's one event loop. Everything happens on one thread, one event at a time: posted
// tasks, timer ticks, socket readiness and finished name look-ups. Implementations: the Win32
// message loop (with the socket layer's hidden window), a poll() loop for native tests with real
// sockets, and a virtual loop whose clock only moves when a test says so.

#include <chrono>
#include <cstdint>
#include <functional>
#include <string>

namespace kx {

using TimerId = std::uint64_t;
inline constexpr TimerId kNoTimer = 0;

// The system's socket handle, widened so that one type holds a SOCKET and a file descriptor.
using NativeSocket = std::intptr_t;
inline constexpr NativeSocket kNoSocket = -1;

// Readiness kinds, with the values of the system's FD_ bits so that masks can be stated as numbers.
enum SocketEventKind : std::uint32_t {
  kSocketRead = 0x01,
  kSocketWrite = 0x02,
  kSocketOob = 0x04,
  kSocketAccept = 0x08,
  kSocketConnect = 0x10,
  kSocketClose = 0x20,
};

struct SocketNotification {
  NativeSocket socket = kNoSocket;
  std::uint32_t kind = 0;  // one SocketEventKind
  int error = 0;           // the system's socket error number, 0 for none
};

using ResolveRequest = std::uint64_t;

struct ResolveCompletion {
  ResolveRequest request = 0;
  int error = 0;                // 0, or the system's error number (11001 host not found, ...)
  std::string official_name;    // h_name
  std::string first_address;    // first IPv4 address, dotted quad; empty on error
};

class EventLoop {
 public:
  virtual ~EventLoop() = default;

  // Runs `task` later on the loop's thread, after the events already queued.
  virtual void Post(std::function<void()> task) = 0;

  // A repeating timer. A tick is never entered while the same timer's previous tick still runs;
  // a timer stopped from inside its own tick gets no further ticks.
  virtual TimerId StartTimer(std::chrono::milliseconds interval, std::function<void()> tick) = 0;
  virtual void StopTimer(TimerId id) = 0;

  // Reports readiness of `socket` for the kinds in `mask` (SocketEventKind bits) to `handler`,
  // until UnwatchSocket (or until the socket is closed). Watching makes the socket non-blocking;
  // watching again replaces the mask and handler. False when the system refuses: the socket
  // layer's last error then tells why.
  //
  // The notifications keep the system's socket-notification rules on every platform:
  // - read: data (or a datagram) waits. Reported once, and again after the next receive call
  //   while data still waits.
  // - write: after a connect completes, when an accepted or datagram socket is first watched,
  //   and after a send that would have blocked, once the system takes bytes again.
  // - accept: a connection waits; again after the next accept call while more wait.
  // - connect: once, when a connect started on the socket completes, with its error.
  // - close: once, when the peer has closed (error 0) or reset the connection; data the peer
  //   sent before closing is reported as read first.
  virtual bool WatchSocket(NativeSocket socket, std::uint32_t mask,
                           std::function<void(const SocketNotification&)> handler) = 0;
  virtual void UnwatchSocket(NativeSocket socket) = 0;

  // Starts an asynchronous look-up of a host name; the completion arrives through the loop.
  // Returns 0 when the request could not be started (the socket layer's last error tells why).
  // A cancelled request delivers nothing.
  virtual ResolveRequest ResolveHostName(const std::string& name,
                                         std::function<void(const ResolveCompletion&)> done) = 0;
  virtual void CancelResolve(ResolveRequest request) = 0;

  // Runs until Quit(). A nested call (a modal window) runs until `done` answers true or Quit().
  virtual void Run() = 0;
  virtual void RunUntil(const std::function<bool()>& done) = 0;
  virtual void Quit() = 0;

  // Waits stand for the calls that used to block the program's one thread: a console tool, a
  // pause between received lines, a series of echoes. Everything a blocked thread would hold back
  // is held back until the wait ends: posted tasks, timer ticks (a timer that fell due meanwhile
  // ticks once afterwards, as the system's timers do), socket notifications, look-up completions
  // and Quit. What the window system does on its own goes on: windows paint and can be moved.
  // Input to the program's windows is set aside while Waiting() (the toolkit's business), so
  // nothing the user does starts anything twice. The order of events is the one the blocking
  // call gave.
  //
  // Runs until `done` answers true; `done` is asked at the start and after every WakeWait().
  virtual void Wait(const std::function<bool()>& done) = 0;
  // Thread-safe: makes the running wait ask its `done` again (work finished on another thread).
  virtual void WakeWait() = 0;
  // A wait that ends when `duration` has passed on the loop's clock.
  virtual void Pause(std::chrono::milliseconds duration) = 0;
  // True while a wait runs.
  virtual bool Waiting() const = 0;
  // Milliseconds on the clock the loop's timers and pauses run on, from an arbitrary origin.
  virtual std::int64_t NowMs() const = 0;
};

}  // namespace kx
