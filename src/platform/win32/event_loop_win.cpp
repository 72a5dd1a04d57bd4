/*
 * Win32EventLoop runs everything through one thread's message queue. Tasks and timers arrive at a
 * message-only task window. Socket notifications and WSAAsyncGetHostByName completions arrive at a
 * second window, which is made on demand and destroyed once no socket is watched and no look-up is
 * active. RunUntil pumps GetMessage, and it rethrows on the loop's thread the first exception that
 * a window procedure caught. Wait and Pause pump through PumpWait; while `waits` is positive, the
 * window procedures set tasks, socket and look-up messages and due timers aside, and ReleaseHeld
 * queues them again when the outermost wait ends.
 */
#include <windows.h>
#include <winsock2.h>

#include <algorithm>
#include <atomic>
#include <cstring>
#include <deque>
#include <optional>
#include <exception>
#include <map>
#include <mutex>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "platform/win32/event_loop_win.h"

namespace kx {
namespace {

using Handler = std::function<void(const SocketNotification&)>;
using ResolveDone = std::function<void(const ResolveCompletion&)>;

// One message per posted task; each message runs one task from the front of the queue.
constexpr UINT kTaskMessage = WM_APP + 1;
// Only wakes a wait's message pump so that it asks its condition again.
constexpr UINT kWakeMessage = WM_APP + 2;
// The constructor registers this class and creates the task window with it.
constexpr char kTaskWindowClass[] = "KestrixEventLoop";
// The size of the host entry buffer Winsock fills for one look-up (MAXGETHOSTSTRUCT).
constexpr int kHostEntryBufferSize = 1024;

// The executable's file name without folder and extension: the prefix of the registered messages.
std::string ExecutableBaseName() {
  char path[MAX_PATH] = {};
  const DWORD length = GetModuleFileNameA(nullptr, path, MAX_PATH);
  std::string name(path, length);
  // Example: "C:\bin\app.exe" becomes "app". If GetModuleFileNameA fails, the length is 0 and the
  // name is empty.
  const auto slash = name.find_last_of("\\/");
  if (slash != std::string::npos) name.erase(0, slash + 1);
  const auto dot = name.rfind('.');
  if (dot != std::string::npos) name.erase(dot);
  return name;
}

}  // namespace

// All state lives here, so the static window procedures reach it through GWLP_USERDATA.
struct Win32EventLoop::Impl {
  struct Timer {
    std::function<void()> tick;
    // StartTimer raises shorter intervals to this minimum; ReleaseHeld reuses the value to restart
    // the period.
    UINT interval_ms = USER_TIMER_MINIMUM;
    // Set while the tick runs, so a WM_TIMER dispatched by a nested loop inside that tick is
    // skipped.
    bool running = false;
  };
  struct Lookup {
    std::unique_ptr<char[]> buffer;  // Winsock writes the host entry here until it posts completion
    ResolveDone done;                // empty once cancelled
  };
  // A message that arrived during a wait, to be posted again when it ends.
  struct Held {
    HWND window;
    UINT message;
    WPARAM wparam;
    LPARAM lparam;
  };

  // The thread that built the loop; Quit compares against it.
  DWORD thread_id = GetCurrentThreadId();
  HINSTANCE instance = GetModuleHandleA(nullptr);
  HWND task_window = nullptr;
  UINT socket_message = 0;
  UINT resolve_message = 0;
  HWND socket_window = nullptr;
  WNDPROC previous_proc = nullptr;

  std::mutex tasks_mutex;
  std::deque<std::function<void()>> tasks;
  // Held by shared_ptr so that a tick which stops its own timer, erasing this entry, does not
  // destroy the Timer whose flag the Running guard still resets.
  std::map<TimerId, std::shared_ptr<Timer>> timers;
  TimerId next_timer = 1;
  // Shared for the same reason: a handler that unwatches its own socket stays alive until it
  // returns.
  std::map<SOCKET, std::shared_ptr<Handler>> watches;
  // Keyed by Winsock's request handle; a cancelled entry stays here until its completion message
  // arrives.
  std::map<HANDLE, Lookup> lookups;
  std::size_t active_lookups = 0;  // not cancelled
  // How many RunUntil calls are nested; it decides who swallows WM_QUIT.
  int depth = 0;
  std::exception_ptr failure;  // thrown inside a window procedure; rethrown by RunUntil

  int waits = 0;
  // Atomic because WakeWait bumps it from the worker thread, while PumpWait reads it on the loop's
  // thread.
  std::atomic<std::uint64_t> wakes{0};
  std::vector<Held> held;              // tasks, socket and look-up messages, in arrival order
  std::vector<TimerId> due_in_wait;    // timers that fell due during the wait, first due first
  bool quit_in_wait = false;

  static LRESULT CALLBACK TaskWindowProc(HWND window, UINT message, WPARAM wparam, LPARAM lparam);
  static LRESULT CALLBACK SocketWindowProc(HWND window, UINT message, WPARAM wparam, LPARAM lparam);

  void RunOneTask();
  void RunTimer(TimerId id);
  void Hold(HWND window, UINT message, WPARAM wparam, LPARAM lparam) { held.push_back({window, message, wparam, lparam}); }
  // WM_TIMER keeps arriving for a due timer during a long wait; each timer is kept once, in
  // first-due order.
  void HoldTimer(TimerId id) {
    if (std::find(due_in_wait.begin(), due_in_wait.end(), id) == due_in_wait.end()) due_in_wait.push_back(id);
  }
  // Pumps the thread's messages until `done` answers true or `deadline` (GetTickCount64) passes.
  void PumpWait(const std::function<bool()>& done, std::optional<ULONGLONG> deadline);
  void ReleaseHeld();
  void DeliverSocket(SOCKET s, WORD kind, WORD error);
  void DeliverLookup(HANDLE request, WORD error);
  bool EnsureSocketWindow();
  void DropSocketWindowIfIdle();
};

// The task is moved out under the lock and run after it is released, so a task may call Post,
// which takes the same mutex.
void Win32EventLoop::Impl::RunOneTask() {
  std::function<void()> task;
  {
    std::lock_guard lock(tasks_mutex);
    if (tasks.empty()) return;
    task = std::move(tasks.front());
    tasks.pop_front();
  }
  task();
}

void Win32EventLoop::Impl::RunTimer(TimerId id) {
  const auto it = timers.find(id);
  if (it == timers.end()) return;  // a tick queued before the timer was stopped
  const std::shared_ptr<Timer> timer = it->second;
  if (timer->running) return;  // never entered twice: a nested loop inside the tick
  struct Running {
    Timer& t;
    explicit Running(Timer& timer_ref) : t(timer_ref) { t.running = true; }
    ~Running() { t.running = false; }
  } running(*timer);
  timer->tick();
}

void Win32EventLoop::Impl::DeliverSocket(SOCKET s, WORD kind, WORD error) {
  const auto it = watches.find(s);
  if (it == watches.end()) return;  // an accepted socket not yet adopted, or one unwatched since
  const std::shared_ptr<Handler> handler = it->second;
  (*handler)(SocketNotification{static_cast<NativeSocket>(s), kind, error});
}

void Win32EventLoop::Impl::DeliverLookup(HANDLE request, WORD error) {
  const auto it = lookups.find(request);
  if (it == lookups.end()) return;
  // Moved out and erased before `done` runs, so a `done` that starts or cancels another look-up
  // finds the map without this request.
  Lookup lookup = std::move(it->second);
  lookups.erase(it);
  if (!lookup.done) return;  // cancelled: only its buffer waited for this
  --active_lookups;
  ResolveCompletion completion;
  completion.request = reinterpret_cast<ResolveRequest>(request);
  completion.error = error;
  if (error == 0) {
    // Winsock fills the buffer with a hostent whose pointers lead into the same buffer.
    const auto* entry = reinterpret_cast<const hostent*>(lookup.buffer.get());
    if (entry->h_name) completion.official_name = entry->h_name;
    // Only the first IPv4 address is reported; a success without one becomes WSANO_DATA.
    if (entry->h_addrtype == AF_INET && entry->h_addr_list && entry->h_addr_list[0]) {
      in_addr address{};
      std::memcpy(&address, entry->h_addr_list[0], sizeof address);
      completion.first_address = inet_ntoa(address);
    } else {
      completion.error = WSANO_DATA;
    }
  }
  // Dropped before `done`, so a `done` that starts a new look-up or watch makes the window afresh.
  DropSocketWindowIfIdle();
  lookup.done(completion);
}

bool Win32EventLoop::Impl::EnsureSocketWindow() {
  if (socket_window) return true;
  // A hidden top-level STATIC window whose procedure is swapped for SocketWindowProc;
  // previous_proc keeps the original for other messages and for restoring before destruction.
  HWND window = CreateWindowExA(0, "STATIC", "SOCKET_WINDOW", 0, 0, 0, 0, 0, nullptr, nullptr, instance, nullptr);
  if (!window) return false;
  // USERDATA is set before the procedure is swapped, so SocketWindowProc finds `self` on its first
  // message.
  SetWindowLongPtrA(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
  previous_proc = reinterpret_cast<WNDPROC>(
      SetWindowLongPtrA(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&Impl::SocketWindowProc)));
  socket_window = window;
  return true;
}

void Win32EventLoop::Impl::DropSocketWindowIfIdle() {
  // Kept while any socket is watched or any uncancelled look-up is running; cancelled look-ups do
  // not count.
  if (!socket_window || !watches.empty() || active_lookups != 0) return;
  HWND window = std::exchange(socket_window, nullptr);
  SetWindowLongPtrA(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(previous_proc));
  DestroyWindow(window);
}

// Wake messages are absorbed first: they exist only to end PumpWait's sleep. While waiting, tasks
// are held and timers recorded by id. Otherwise each message is run. Exceptions never leave the
// procedure; only the first is kept.
LRESULT CALLBACK Win32EventLoop::Impl::TaskWindowProc(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
  auto* self = reinterpret_cast<Impl*>(GetWindowLongPtrA(window, GWLP_USERDATA));
  if (self && message == kWakeMessage) return 0;
  if (self && self->waits > 0 && (message == kTaskMessage || message == WM_TIMER)) {
    if (message == kTaskMessage) {
      self->Hold(window, message, wparam, lparam);
    } else {
      self->HoldTimer(static_cast<TimerId>(wparam));
    }
    return 0;
  }
  if (self && (message == kTaskMessage || message == WM_TIMER)) {
    try {
      if (message == kTaskMessage) {
        self->RunOneTask();
      } else {
        self->RunTimer(static_cast<TimerId>(wparam));
      }
    } catch (...) {
      if (!self->failure) self->failure = std::current_exception();
    }
    return 0;
  }
  return DefWindowProcA(window, message, wparam, lparam);
}

LRESULT CALLBACK Win32EventLoop::Impl::SocketWindowProc(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
  auto* self = reinterpret_cast<Impl*>(GetWindowLongPtrA(window, GWLP_USERDATA));
  // While waiting, socket and look-up messages are held whole, to be posted again to this window
  // afterwards.
  if (self && self->waits > 0 && (message == self->socket_message || message == self->resolve_message)) {
    self->Hold(window, message, wparam, lparam);
    return 0;
  }
  if (self && (message == self->socket_message || message == self->resolve_message)) {
    try {
      if (message == self->socket_message) {
        self->DeliverSocket(static_cast<SOCKET>(wparam), WSAGETSELECTEVENT(lparam), WSAGETSELECTERROR(lparam));
      } else {
        self->DeliverLookup(reinterpret_cast<HANDLE>(wparam), WSAGETASYNCERROR(lparam));
      }
    } catch (...) {
      if (!self->failure) self->failure = std::current_exception();
    }
    return 0;
  }
  // Everything else goes to the STATIC class's own procedure.
  WNDPROC previous = self ? self->previous_proc : nullptr;
  if (!previous) return DefWindowProcA(window, message, wparam, lparam);
  return CallWindowProcA(previous, window, message, wparam, lparam);
}

Win32EventLoop::Win32EventLoop() : impl_(std::make_unique<Impl>()) {
  WNDCLASSA window_class{};
  window_class.lpfnWndProc = &Impl::TaskWindowProc;
  window_class.hInstance = impl_->instance;
  window_class.lpszClassName = kTaskWindowClass;
  RegisterClassA(&window_class);  // fails harmlessly when a second loop registers it again
  impl_->task_window =
      CreateWindowExA(0, kTaskWindowClass, "", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, impl_->instance, nullptr);
  if (!impl_->task_window) throw std::runtime_error("cannot create the event loop's message window");
  // Messages that arrive before USERDATA is set find no `self` and fall through to DefWindowProcA.
  SetWindowLongPtrA(impl_->task_window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(impl_.get()));
  const std::string base = ExecutableBaseName();
  // Registered names give the same message number to every window using the same name in the
  // session; the prefix is the executable's base name.
  impl_->socket_message = RegisterWindowMessageA((base + ".WinsockMessage").c_str());
  impl_->resolve_message = RegisterWindowMessageA((base + ".ResolveMessage").c_str());
}

Win32EventLoop::~Win32EventLoop() {
  // Timers are killed, socket notifications turned off and live look-ups cancelled before the
  // windows they target are destroyed.
  for (auto& [id, timer] : impl_->timers) KillTimer(impl_->task_window, static_cast<UINT_PTR>(id));
  for (auto& [socket, handler] : impl_->watches) WSAAsyncSelect(socket, impl_->socket_window, 0, 0);
  for (auto& [request, lookup] : impl_->lookups) {
    if (lookup.done) WSACancelAsyncRequest(request);
  }
  if (impl_->socket_window) {
    SetWindowLongPtrA(impl_->socket_window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(impl_->previous_proc));
    DestroyWindow(impl_->socket_window);
  }
  DestroyWindow(impl_->task_window);
  // A look-up that Winsock cannot cancel may still write into its buffer: let those buffers go
  // with the process rather than under a running look-up.
  for (auto& [request, lookup] : impl_->lookups) static_cast<void>(lookup.buffer.release());
}

void Win32EventLoop::Post(std::function<void()> task) {
  {
    std::lock_guard lock(impl_->tasks_mutex);
    impl_->tasks.push_back(std::move(task));
  }
  // The task is queued before its message is posted, so the message always finds a task; the mutex
  // lets other threads post.
  PostMessageA(impl_->task_window, kTaskMessage, 0, 0);
}

TimerId Win32EventLoop::StartTimer(std::chrono::milliseconds interval, std::function<void()> tick) {
  const TimerId id = impl_->next_timer++;
  auto timer = std::make_shared<Impl::Timer>();
  timer->tick = std::move(tick);
  // Example: 0 ms becomes USER_TIMER_MINIMUM (10 ms); 500 ms stays 500.
  const auto ms = static_cast<UINT>(std::max<long long>(interval.count(), USER_TIMER_MINIMUM));
  timer->interval_ms = ms;
  // The TimerId serves as SetTimer's event id, so WM_TIMER's wparam carries it back. On failure,
  // kNoTimer is returned and the id is spent.
  if (!SetTimer(impl_->task_window, static_cast<UINT_PTR>(id), ms, nullptr)) return kNoTimer;
  impl_->timers[id] = std::move(timer);
  return id;
}

void Win32EventLoop::StopTimer(TimerId id) {
  // Unknown ids are ignored. A WM_TIMER already queued finds no entry in RunTimer and does
  // nothing.
  if (impl_->timers.erase(id) != 0) KillTimer(impl_->task_window, static_cast<UINT_PTR>(id));
}

bool Win32EventLoop::WatchSocket(NativeSocket socket, std::uint32_t mask,
                                 std::function<void(const SocketNotification&)> handler) {
  if (!impl_->EnsureSocketWindow()) {
    WSASetLastError(WSAEINTR);  // as the socket layer reports a missing message window
    return false;
  }
  const auto s = static_cast<SOCKET>(socket);
  // `mask` is passed straight through as the FD_ event bits; WSAAsyncSelect also puts the socket
  // in non-blocking mode.
  if (WSAAsyncSelect(s, impl_->socket_window, impl_->socket_message, static_cast<long>(mask)) == SOCKET_ERROR) {
    // The error is saved and set again so the cleanup cannot replace it for the caller.
    const int error = WSAGetLastError();
    impl_->DropSocketWindowIfIdle();
    WSASetLastError(error);
    return false;
  }
  // A second watch of the same socket replaces its handler.
  impl_->watches[s] = std::make_shared<Handler>(std::move(handler));
  return true;
}

void Win32EventLoop::UnwatchSocket(NativeSocket socket) {
  const auto s = static_cast<SOCKET>(socket);
  const auto it = impl_->watches.find(s);
  if (it == impl_->watches.end()) return;
  // A mask of 0 ends notifications; messages already queued for the socket find no watch and are
  // dropped.
  WSAAsyncSelect(s, impl_->socket_window, 0, 0);
  impl_->watches.erase(it);
  impl_->DropSocketWindowIfIdle();
}

ResolveRequest Win32EventLoop::ResolveHostName(const std::string& name,
                                               std::function<void(const ResolveCompletion&)> done) {
  if (!impl_->EnsureSocketWindow()) {
    WSASetLastError(WSAEINTR);
    return 0;
  }
  // The loop owns the buffer until the completion message, because Winsock writes into it until
  // then.
  Impl::Lookup lookup{std::make_unique<char[]>(kHostEntryBufferSize), std::move(done)};
  HANDLE request = WSAAsyncGetHostByName(impl_->socket_window, impl_->resolve_message, name.c_str(),
                                         lookup.buffer.get(), kHostEntryBufferSize);
  if (!request) {
    const int error = WSAGetLastError();
    impl_->DropSocketWindowIfIdle();
    WSASetLastError(error);
    return 0;
  }
  // Recorded only on success; 0 stands for "no request".
  impl_->lookups[request] = std::move(lookup);
  ++impl_->active_lookups;
  // The Winsock handle itself is the ResolveRequest, which DeliverLookup and CancelResolve turn
  // back into the key.
  return reinterpret_cast<ResolveRequest>(request);
}

void Win32EventLoop::CancelResolve(ResolveRequest request) {
  const auto handle = reinterpret_cast<HANDLE>(request);
  const auto it = impl_->lookups.find(handle);
  // Unknown or already cancelled requests are ignored, so cancelling twice is harmless.
  if (it == impl_->lookups.end() || !it->second.done) return;
  WSACancelAsyncRequest(handle);
  // The buffer stays until the completion message says Winsock is done with it.
  it->second.done = nullptr;
  --impl_->active_lookups;
  impl_->DropSocketWindowIfIdle();
}

void Win32EventLoop::Run() {
  RunUntil([] { return false; });
}

void Win32EventLoop::RunUntil(const std::function<bool()>& done) {
  struct Depth {
    int& d;
    explicit Depth(int& depth) : d(depth) { ++d; }
    ~Depth() { --d; }
  } depth(impl_->depth);
  // `done` is asked before each message, so a condition already true returns without pumping.
  while (!done()) {
    MSG message{};
    const BOOL got = GetMessageA(&message, nullptr, 0, 0);
    if (got == 0) {
      // A quit ends every nested run; the outermost one swallows it so that the loop can run again.
      if (impl_->depth > 1) PostQuitMessage(static_cast<int>(message.wParam));
      return;
    }
    if (got == -1) throw std::runtime_error("GetMessage failed");
    TranslateMessage(&message);
    DispatchMessageA(&message);
    // Rethrown after dispatch on the loop's thread, with the stored failure cleared so the loop
    // can run again.
    if (impl_->failure) std::rethrow_exception(std::exchange(impl_->failure, nullptr));
  }
}

void Win32EventLoop::Quit() {
  // PostQuitMessage reaches only the calling thread's queue, so a quit from elsewhere is posted to
  // the loop's thread.
  if (GetCurrentThreadId() == impl_->thread_id) {
    PostQuitMessage(0);
  } else {
    PostThreadMessageA(impl_->thread_id, WM_QUIT, 0, 0);
  }
}

void Win32EventLoop::Impl::PumpWait(const std::function<bool()>& done, std::optional<ULONGLONG> deadline) {
  // Waits can nest; only the exit of the outermost one releases what was held.
  ++waits;
  struct Leave {
    Impl& impl;
    ~Leave() {
      if (--impl.waits == 0) impl.ReleaseHeld();
    }
  } leave{*this};
  for (;;) {
    // The count is read before `done` is asked: a wake in between changes the count and breaks the
    // inner pump, so the condition is asked again.
    const std::uint64_t seen = wakes.load();
    // A Pause has a deadline and ignores `done`; a Wait has no deadline.
    if (deadline ? GetTickCount64() >= *deadline : done()) return;
    DWORD timeout = INFINITE;
    // Example: with 250 ms left, the sleep lasts 250 ms, never more than 60 s at once. Without a
    // deadline it is INFINITE, and a wake message ends it.
    if (deadline) timeout = static_cast<DWORD>(std::min<ULONGLONG>(*deadline - GetTickCount64(), 60'000));
    // Paint, moves and the window manager's other messages go on; what a blocked thread would
    // not have seen is held by the window procedures above, input by the toolkit.
    MsgWaitForMultipleObjectsEx(0, nullptr, timeout, QS_ALLINPUT, MWMO_INPUTAVAILABLE);
    MSG message{};
    while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
      // A quit during the wait is only noted; ReleaseHeld posts it again so the surrounding run
      // still ends.
      if (message.message == WM_QUIT) {
        quit_in_wait = true;
        continue;
      }
      TranslateMessage(&message);
      DispatchMessageA(&message);
      if (failure) std::rethrow_exception(std::exchange(failure, nullptr));
      // After a wake, the pump stops draining and asks its condition again.
      if (wakes.load() != seen) break;
    }
  }
}

void Win32EventLoop::Impl::ReleaseHeld() {
  // Held messages go back to the queue in the order they came; a timer that fell due ticks once,
  // its period counted afresh, as after a blocking call.
  for (const Held& h : std::exchange(held, {})) {
    // The socket window may have been destroyed during the wait; its held messages are dropped
    // then.
    if (IsWindow(h.window)) PostMessageA(h.window, h.message, h.wparam, h.lparam);
  }
  for (TimerId id : std::exchange(due_in_wait, {})) {
    const auto it = timers.find(id);
    if (it == timers.end()) continue;
    // SetTimer with the same id restarts the period, and the hand-posted WM_TIMER makes the timer
    // tick exactly once.
    SetTimer(task_window, static_cast<UINT_PTR>(id), it->second->interval_ms, nullptr);
    PostMessageA(task_window, WM_TIMER, static_cast<WPARAM>(id), 0);
  }
  if (std::exchange(quit_in_wait, false)) PostQuitMessage(0);
}

void Win32EventLoop::Wait(const std::function<bool()>& done) {
  impl_->PumpWait(done, std::nullopt);
}

void Win32EventLoop::WakeWait() {
  // The count rises before the message is posted, so the pump that wakes for it already sees the
  // new count.
  ++impl_->wakes;
  PostMessageA(impl_->task_window, kWakeMessage, 0, 0);
}

void Win32EventLoop::Pause(std::chrono::milliseconds duration) {
  // A negative duration counts as 0, which only pumps the messages that are pending.
  impl_->PumpWait({}, GetTickCount64() + static_cast<ULONGLONG>(std::max<long long>(0, duration.count())));
}

bool Win32EventLoop::Waiting() const {
  return impl_->waits > 0;
}

std::int64_t Win32EventLoop::NowMs() const {
  // The same tick count as Win32Clock::TickMs.
  return static_cast<std::int64_t>(GetTickCount64());
}

bool Win32EventLoop::HasSocketWindow() const {
  return impl_->socket_window != nullptr;
}

}  // namespace kx
