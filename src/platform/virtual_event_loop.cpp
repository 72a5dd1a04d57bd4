#include "platform/virtual_event_loop.h"

#include <limits>
#include <stdexcept>

namespace kx {

void VirtualEventLoop::Post(std::function<void()> task) {
  posted_.push_back(std::move(task));
}

TimerId VirtualEventLoop::StartTimer(std::chrono::milliseconds interval, std::function<void()> tick) {
  const TimerId id = next_id_++;
  // A zero interval would fall due forever at the same instant; the system's timers round it up too.
  const std::int64_t ms = std::max<std::int64_t>(1, interval.count());
  timers_[id] = VirtualTimer{ms, now_ms_ + ms, std::move(tick), false};
  return id;
}

void VirtualEventLoop::StopTimer(TimerId id) {
  timers_.erase(id);
}

bool VirtualEventLoop::WatchSocket(NativeSocket, std::uint32_t, std::function<void(const SocketNotification&)>) {
  return false;  // no network here
}

void VirtualEventLoop::UnwatchSocket(NativeSocket) {}

ResolveRequest VirtualEventLoop::ResolveHostName(const std::string&, std::function<void(const ResolveCompletion&)>) {
  return 0;
}

void VirtualEventLoop::CancelResolve(ResolveRequest) {}

bool VirtualEventLoop::RunOnePosted() {
  if (posted_.empty()) return false;
  auto task = std::move(posted_.front());
  posted_.pop_front();
  task();
  return true;
}

void VirtualEventLoop::RunPosted() {
  while (RunOnePosted()) {
  }
}

TimerId VirtualEventLoop::NextDue(std::int64_t limit_ms) const {
  TimerId best = kNoTimer;
  std::int64_t best_due = std::numeric_limits<std::int64_t>::max();
  for (const auto& [id, timer] : timers_) {
    // A timer whose tick is still running is not due again until that tick returns.
    if (timer.running || timer.due_ms > limit_ms) continue;
    if (timer.due_ms < best_due) {
      best_due = timer.due_ms;
      best = id;
    }
  }
  return best;
}

void VirtualEventLoop::RunTick(TimerId id) {
  auto it = timers_.find(id);
  it->second.running = true;
  // The next tick is counted from this one, as the system's timers do.
  it->second.due_ms = now_ms_ + it->second.interval_ms;
  auto tick = it->second.tick;  // the timer may be stopped, and its entry erased, by its own tick
  tick();
  it = timers_.find(id);
  if (it != timers_.end()) it->second.running = false;
}

void VirtualEventLoop::Advance(std::chrono::milliseconds duration) {
  const std::int64_t end = now_ms_ + duration.count();
  RunPosted();
  for (;;) {
    const TimerId id = NextDue(end);
    if (id == kNoTimer) break;
    now_ms_ = std::max(now_ms_, timers_[id].due_ms);
    RunTick(id);
    RunPosted();
  }
  now_ms_ = std::max(now_ms_, end);
}

void VirtualEventLoop::RunUntil(const std::function<bool()>& done) {
  while (!quit_ && !done()) {
    if (RunOnePosted()) continue;
    const TimerId id = NextDue(std::numeric_limits<std::int64_t>::max());
    if (id == kNoTimer) return;
    now_ms_ = std::max(now_ms_, timers_[id].due_ms);
    RunTick(id);
  }
}

void VirtualEventLoop::Run() {
  RunUntil([] { return false; });
}

void VirtualEventLoop::Wait(const std::function<bool()>& done) {
  ++waits_;
  struct Leave {
    int& waits;
    ~Leave() { --waits; }
  } leave{waits_};
  std::unique_lock lock(wake_mutex_);
  for (;;) {
    // A wake between reading the count and asking `done` is not lost: the count has moved.
    const std::uint64_t seen = wakes_;
    lock.unlock();
    if (done()) return;
    lock.lock();
    if (!wake_.wait_for(lock, std::chrono::seconds(60), [&] { return wakes_ != seen; })) {
      throw std::runtime_error("a wait was never woken");
    }
  }
}

void VirtualEventLoop::WakeWait() {
  {
    std::lock_guard lock(wake_mutex_);
    ++wakes_;
  }
  wake_.notify_all();
}

void VirtualEventLoop::Pause(std::chrono::milliseconds duration) {
  // Ticks that fall due meanwhile wait for the pause to end and then tick once.
  now_ms_ += std::max<std::int64_t>(0, duration.count());
}

void VirtualEventLoop::Quit() {
  quit_ = true;
}

}  // namespace kx
