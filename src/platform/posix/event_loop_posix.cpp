#include "platform/posix/event_loop_posix.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netdb.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <stdexcept>
#include <system_error>
#include <utility>

#include "platform/posix/socket_errors_posix.h"

namespace kx {
namespace {

using SteadyClock = std::chrono::steady_clock;

int PendingSocketError(int fd) {
  int error = 0;
  socklen_t length = sizeof error;
  if (::getsockopt(fd, SOL_SOCKET, SO_ERROR, &error, &length) != 0) return errno;
  return error;
}

// gethostbyname, as the system's resolver answers it (hosts file, then DNS per nsswitch.conf).
ResolveCompletion LookUp(const std::string& name) {
  ResolveCompletion result;
  std::vector<char> scratch(1024);
  hostent entry{};
  hostent* found = nullptr;
  int host_error = 0;
  for (;;) {
    const int rc = ::gethostbyname_r(name.c_str(), &entry, scratch.data(), scratch.size(), &found, &host_error);
    if (rc == ERANGE && scratch.size() < (1u << 20)) {
      scratch.resize(scratch.size() * 2);
      continue;
    }
    break;
  }
  if (found == nullptr) {
    result.error = posix::WsaErrorFromHostError(host_error == 0 ? HOST_NOT_FOUND : host_error);
    return result;
  }
  if (found->h_addrtype != AF_INET || found->h_addr_list == nullptr || found->h_addr_list[0] == nullptr) {
    result.error = posix::WsaErrorFromHostError(NO_DATA);
    return result;
  }
  in_addr address{};
  std::copy_n(found->h_addr_list[0], sizeof address, reinterpret_cast<char*>(&address));
  char text[INET_ADDRSTRLEN] = {};
  ::inet_ntop(AF_INET, &address, text, sizeof text);
  result.official_name = found->h_name ? found->h_name : name;
  result.first_address = text;
  return result;
}

// Restores a nesting counter whichever way a nested run ends.
class DepthGuard {
 public:
  explicit DepthGuard(int& depth) : depth_(depth) { ++depth_; }
  ~DepthGuard() { --depth_; }
  DepthGuard(const DepthGuard&) = delete;
  DepthGuard& operator=(const DepthGuard&) = delete;

 private:
  int& depth_;
};

}  // namespace

PosixEventLoop::PosixEventLoop(Time time, std::chrono::milliseconds quiet_while)
    : time_(time), quiet_while_(quiet_while) {
  wake_fd_ = ::eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC);
  if (wake_fd_ < 0) throw std::system_error(errno, std::generic_category(), "eventfd");
}

PosixEventLoop::~PosixEventLoop() {
  // Workers post into tasks_ until they end; they must be gone before anything else is.
  ReapResolvers(true);
  ::close(wake_fd_);
}

void PosixEventLoop::Post(std::function<void()> task) {
  {
    std::lock_guard lock(tasks_mutex_);
    tasks_.push_back(std::move(task));
  }
  const std::uint64_t one = 1;
  [[maybe_unused]] const auto written = ::write(wake_fd_, &one, sizeof one);
}

std::int64_t PosixEventLoop::NowMs() const {
  if (time_ == Time::kVirtual) return virtual_now_ms_;
  return std::chrono::duration_cast<std::chrono::milliseconds>(SteadyClock::now().time_since_epoch()).count();
}

TimerId PosixEventLoop::StartTimer(std::chrono::milliseconds interval, std::function<void()> tick) {
  auto timer = std::make_shared<Timer>();
  timer->interval_ms = std::max<std::int64_t>(interval.count(), 1);
  timer->tick = std::move(tick);
  timer->due_ms = NowMs() + timer->interval_ms;
  const TimerId id = next_timer_++;
  timers_[id] = std::move(timer);
  return id;
}

void PosixEventLoop::StopTimer(TimerId id) {
  timers_.erase(id);
}

PosixEventLoop::Watch* PosixEventLoop::Find(NativeSocket socket) {
  const auto it = watches_.find(static_cast<int>(socket));
  return it == watches_.end() ? nullptr : &it->second;
}

bool PosixEventLoop::WatchSocket(NativeSocket socket, std::uint32_t mask, Handler handler) {
  const int fd = static_cast<int>(socket);
  int type = 0;
  socklen_t length = sizeof type;
  if (socket < 0 || ::getsockopt(fd, SOL_SOCKET, SO_TYPE, &type, &length) != 0) {
    posix::SetLastSocketError(10038);  // not a socket
    return false;
  }
  const int flags = ::fcntl(fd, F_GETFL);
  if (flags < 0 || ::fcntl(fd, F_SETFL, flags | O_NONBLOCK) != 0) {
    posix::SetLastSocketError(posix::WsaErrorFromErrno(errno));
    return false;
  }
  auto [it, inserted] = watches_.try_emplace(fd);
  Watch& w = it->second;
  w.mask = mask;
  w.handler = std::make_shared<Handler>(std::move(handler));
  if (!inserted) return true;

  w.generation = next_generation_++;
  int listening = 0;
  length = sizeof listening;
  sockaddr_in peer{};
  socklen_t peer_length = sizeof peer;
  if (type == SOCK_DGRAM) {
    w.role = Role::kDatagram;
    w.write_armed = true;
  } else if (::getsockopt(fd, SOL_SOCKET, SO_ACCEPTCONN, &listening, &length) == 0 && listening) {
    w.role = Role::kListening;
  } else if (::getpeername(fd, reinterpret_cast<sockaddr*>(&peer), &peer_length) == 0) {
    w.role = Role::kConnected;  // an accepted connection: writable from the start
    w.write_armed = true;
  }
  return true;
}

void PosixEventLoop::UnwatchSocket(NativeSocket socket) {
  watches_.erase(static_cast<int>(socket));
}

void PosixEventLoop::NoteConnectStarted(NativeSocket socket) {
  if (Watch* w = Find(socket)) {
    w->role = Role::kConnecting;
    w->parked = false;
  }
}

void PosixEventLoop::NoteListening(NativeSocket socket) {
  if (Watch* w = Find(socket)) {
    w->role = Role::kListening;
    w->accept_armed = true;
  }
}

void PosixEventLoop::NoteReceiveCalled(NativeSocket socket) {
  if (Watch* w = Find(socket)) {
    w->read_armed = true;
    w->parked = false;
  }
}

void PosixEventLoop::NoteAcceptCalled(NativeSocket socket) {
  if (Watch* w = Find(socket)) w->accept_armed = true;
}

void PosixEventLoop::NoteSendWouldBlock(NativeSocket socket) {
  if (Watch* w = Find(socket)) w->write_armed = true;
}

void PosixEventLoop::NoteClosed(NativeSocket socket) {
  UnwatchSocket(socket);
}

ResolveRequest PosixEventLoop::ResolveHostName(const std::string& name,
                                               std::function<void(const ResolveCompletion&)> done) {
  ReapResolvers(false);
  const ResolveRequest request = next_request_++;
  pending_resolves_[request] = std::move(done);
  auto finished = std::make_shared<std::atomic<bool>>(false);
  try {
    std::thread worker([this, request, name, finished] {
      ResolveCompletion completion = LookUp(name);
      completion.request = request;
      Post([this, completion] { FinishResolve(completion); });
      finished->store(true);
    });
    resolvers_.push_back({std::move(worker), std::move(finished)});
  } catch (const std::system_error&) {
    pending_resolves_.erase(request);
    posix::SetLastSocketError(10055);  // no resources for another look-up
    return 0;
  }
  return request;
}

void PosixEventLoop::CancelResolve(ResolveRequest request) {
  pending_resolves_.erase(request);
}

void PosixEventLoop::FinishResolve(const ResolveCompletion& completion) {
  const auto it = pending_resolves_.find(completion.request);
  if (it == pending_resolves_.end()) return;  // cancelled
  auto done = std::move(it->second);
  pending_resolves_.erase(it);
  done(completion);
}

void PosixEventLoop::ReapResolvers(bool all) {
  std::erase_if(resolvers_, [all](Resolver& r) {
    if (!all && !r.finished->load()) return false;
    r.thread.join();
    return true;
  });
}

void PosixEventLoop::Run() {
  RunUntil([] { return false; });
}

void PosixEventLoop::RunUntil(const std::function<bool()>& done) {
  {
    DepthGuard guard(depth_);
    while (!ShouldStop(done)) Turn(done);
  }
  // A quit ends every nested run; the next outermost run starts afresh.
  if (depth_ == 0) quit_ = false;
}

void PosixEventLoop::WaitForWake(int timeout_ms) {
  pollfd wake{wake_fd_, POLLIN, 0};
  const int ready = ::poll(&wake, 1, timeout_ms);
  if (ready < 0 && errno != EINTR) throw std::system_error(errno, std::generic_category(), "poll");
  // Tasks posted meanwhile stay queued: the next turn sees them without the descriptor's count.
  if (ready > 0) {
    std::uint64_t count = 0;
    [[maybe_unused]] const auto got = ::read(wake_fd_, &count, sizeof count);
  }
}

void PosixEventLoop::Wait(const std::function<bool()>& done) {
  DepthGuard guard(waits_);
  struct Ended {
    std::uint64_t& count;
    ~Ended() { ++count; }
  } ended{waits_ended_};
  for (;;) {
    const std::uint64_t seen = wakes_.load();
    if (done()) return;
    // Sockets, timers and tasks are simply not looked at: the system keeps them meanwhile.
    while (wakes_.load() == seen) WaitForWake(-1);
  }
}

void PosixEventLoop::WakeWait() {
  ++wakes_;
  const std::uint64_t one = 1;
  [[maybe_unused]] const auto written = ::write(wake_fd_, &one, sizeof one);
}

void PosixEventLoop::Pause(std::chrono::milliseconds duration) {
  if (time_ == Time::kVirtual) {
    virtual_now_ms_ += std::max<std::int64_t>(0, duration.count());
    ++waits_ended_;
    return;
  }
  DepthGuard guard(waits_);
  struct Ended {
    std::uint64_t& count;
    ~Ended() { ++count; }
  } ended{waits_ended_};
  const std::int64_t end = NowMs() + duration.count();
  for (std::int64_t left = duration.count(); left > 0; left = end - NowMs()) {
    WaitForWake(static_cast<int>(std::min<std::int64_t>(left, 60'000)));
  }
}

void PosixEventLoop::Quit() {
  quit_ = true;
  const std::uint64_t one = 1;
  [[maybe_unused]] const auto written = ::write(wake_fd_, &one, sizeof one);
}

std::optional<std::int64_t> PosixEventLoop::EarliestDue() const {
  std::optional<std::int64_t> earliest;
  for (const auto& [id, timer] : timers_) {
    // A running timer waits for its tick to return; counting it would spin a nested run.
    if (timer->running) continue;
    if (!earliest || timer->due_ms < *earliest) earliest = timer->due_ms;
  }
  return earliest;
}

int PosixEventLoop::PollTimeoutMs() const {
  {
    std::lock_guard lock(tasks_mutex_);
    if (!tasks_.empty()) return 0;
  }
  if (quit_) return 0;
  const std::optional<std::int64_t> earliest = EarliestDue();
  if (!earliest) return -1;
  const std::int64_t wait = *earliest - NowMs();
  if (wait <= 0) return 0;
  // Virtual time waits only for the sockets to fall quiet; a look-up under way is waited for.
  if (time_ == Time::kVirtual) return pending_resolves_.empty() ? static_cast<int>(quiet_while_.count()) : -1;
  return static_cast<int>(std::min<std::int64_t>(wait, 60'000));
}

short PosixEventLoop::Interest(const Watch& w) {
  switch (w.role) {
    case Role::kConnecting: return POLLOUT;
    case Role::kConnected:
      if (w.parked) return 0;
      return static_cast<short>((w.read_armed ? POLLIN : 0) | (w.write_armed ? POLLOUT : 0));
    case Role::kListening: return w.accept_armed ? POLLIN : 0;
    case Role::kDatagram: return static_cast<short>((w.read_armed ? POLLIN : 0) | (w.write_armed ? POLLOUT : 0));
    case Role::kIdle:
    case Role::kDone: return 0;
  }
  return 0;
}

void PosixEventLoop::Turn(const std::function<bool()>& done) {
  // 1. Wait for readiness, the next timer, a posted task or Quit. What is ready now is delivered
  //    after the tasks already queued: those were posted before it was seen, and a task posted
  //    while an event is handled (a write notification after a send) must come before what that
  //    event caused on the wire, as the system's message queue has it.
  std::vector<pollfd> fds{{wake_fd_, POLLIN, 0}};
  std::vector<std::pair<int, std::uint64_t>> watched;
  for (const auto& [fd, w] : watches_) {
    const short interest = Interest(w);
    if (interest == 0) continue;
    fds.push_back({fd, interest, 0});
    watched.emplace_back(fd, w.generation);
  }
  const int timeout = PollTimeoutMs();
  const int ready = ::poll(fds.data(), fds.size(), timeout);
  if (ready < 0 && errno != EINTR) throw std::system_error(errno, std::generic_category(), "poll");
  if (ready == 0 && timeout > 0 && time_ == Time::kVirtual) {
    // Quiet: the next timer's time has come.
    if (const auto earliest = EarliestDue()) virtual_now_ms_ = std::max(virtual_now_ms_, *earliest);
  }
  if (ready > 0 && fds[0].revents != 0) {
    std::uint64_t count = 0;
    [[maybe_unused]] const auto got = ::read(wake_fd_, &count, sizeof count);
  }

  // After a wait, what step 1 saw is stale and tasks posted before the wait's events must come
  // first: the turn ends and the next one looks afresh.
  const std::uint64_t waits_before = waits_ended_;
  const auto stop = [&] { return ShouldStop(done) || waits_ended_ != waits_before; };

  // 2. The tasks queued by now, one at a time; tasks they post wait for the next turn.
  std::size_t queued = 0;
  {
    std::lock_guard lock(tasks_mutex_);
    queued = tasks_.size();
  }
  for (; queued > 0; --queued) {
    std::function<void()> task;
    {
      std::lock_guard lock(tasks_mutex_);
      if (tasks_.empty()) break;
      task = std::move(tasks_.front());
      tasks_.pop_front();
    }
    task();
    if (stop()) return;
  }

  // 3. Socket readiness seen in step 1 (each socket asked again as it comes up).
  if (ready > 0) {
    for (std::size_t i = 1; i < fds.size(); ++i) {
      if (fds[i].revents == 0) continue;
      DeliverReadiness(watched[i - 1].first, watched[i - 1].second);
      if (stop()) return;
    }
  }

  // 4. Due timers, earliest first.
  const std::int64_t now = NowMs();
  std::vector<std::pair<std::int64_t, TimerId>> due;
  for (const auto& [id, timer] : timers_) {
    if (!timer->running && timer->due_ms <= now) due.emplace_back(timer->due_ms, id);
  }
  std::sort(due.begin(), due.end());
  for (const auto& [when, id] : due) {
    RunDueTimer(id);
    if (stop()) return;
  }
}

void PosixEventLoop::RunDueTimer(TimerId id) {
  const auto it = timers_.find(id);
  if (it == timers_.end()) return;  // stopped by an earlier event of this turn
  const std::shared_ptr<Timer> timer = it->second;
  const std::int64_t now = NowMs();
  if (timer->running || timer->due_ms > now) return;
  // After a tick that blocked for longer than the interval, one tick catches up, not a burst.
  timer->due_ms += timer->interval_ms;
  if (timer->due_ms <= now) timer->due_ms = now + timer->interval_ms;
  struct Running {
    Timer& t;
    explicit Running(Timer& timer_ref) : t(timer_ref) { t.running = true; }
    ~Running() { t.running = false; }
  } running(*timer);
  timer->tick();
}

void PosixEventLoop::DeliverReadiness(int fd, std::uint64_t generation) {
  Watch* w = Find(fd);
  // Gone, or the descriptor now belongs to another socket.
  if (w == nullptr || w->generation != generation) return;
  // An earlier event of this turn may have changed what the socket waits for: ask again now.
  const short interest = Interest(*w);
  if (interest == 0) return;
  pollfd probe{fd, interest, 0};
  if (::poll(&probe, 1, 0) <= 0 || probe.revents == 0) return;
  const short revents = probe.revents;

  switch (w->role) {
    case Role::kConnecting: {
      const int error = PendingSocketError(fd);
      w->role = error == 0 ? Role::kConnected : Role::kDone;
      w->write_armed = error == 0;
      Notify(fd, kSocketConnect, posix::WsaErrorFromErrno(error));
      return;
    }
    case Role::kConnected: {
      if (revents & (POLLIN | POLLHUP | POLLERR)) {
        char byte = 0;
        const ssize_t peeked = ::recv(fd, &byte, 1, MSG_PEEK | MSG_DONTWAIT);
        if (peeked > 0) {
          if (w->read_armed) {
            w->read_armed = false;
            Notify(fd, kSocketRead, 0);
            return;
          }
          w->parked = true;  // the hang-up is reported once the waiting data is taken
        } else if (peeked == 0) {
          w->role = Role::kDone;
          Notify(fd, kSocketClose, 0);
          return;
        } else if (errno != EAGAIN && errno != EINTR) {
          w->role = Role::kDone;
          Notify(fd, kSocketClose, posix::WsaErrorFromErrno(errno));
          return;
        }
      }
      if ((revents & POLLOUT) && w->write_armed && !w->parked) {
        w->write_armed = false;
        Notify(fd, kSocketWrite, 0);
      }
      return;
    }
    case Role::kListening:
      if ((revents & POLLIN) && w->accept_armed) {
        w->accept_armed = false;
        Notify(fd, kSocketAccept, 0);
      }
      return;
    case Role::kDatagram:
      // An ICMP error queued on the socket; Winsock reports none for an unconnected datagram socket.
      if (revents & POLLERR) PendingSocketError(fd);
      if ((revents & POLLIN) && w->read_armed) {
        w->read_armed = false;
        Notify(fd, kSocketRead, 0);
        return;
      }
      if ((revents & POLLOUT) && w->write_armed) {
        w->write_armed = false;
        Notify(fd, kSocketWrite, 0);
      }
      return;
    case Role::kIdle:
    case Role::kDone: return;
  }
}

void PosixEventLoop::Notify(int fd, std::uint32_t kind, int error) {
  Watch* w = Find(fd);
  if (w == nullptr || (w->mask & kind) == 0) return;
  // The handler may unwatch the socket (and so drop the watch) while it runs.
  const std::shared_ptr<Handler> handler = w->handler;
  (*handler)(SocketNotification{fd, kind, error});
}

}  // namespace kx
