#pragma once
// Blocking work (a console tool, an echo, a look-up of the system's) done on a worker thread while
// the event loop waits for it: the windows keep painting, input to them is set aside, and nothing
// else of the program runs meanwhile, so the work reads to the window's logic like a call that
// blocks. See EventLoop::Wait.

#include <exception>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>
#include <utility>

#include "platform/event_loop.h"

namespace kx {

template <class Work>
auto WaitFor(EventLoop& loop, Work work) -> decltype(work()) {
  using Result = decltype(work());
  struct Shared {
    std::mutex mutex;
    bool done = false;
    std::optional<Result> result;
    std::exception_ptr failure;
  };
  auto shared = std::make_shared<Shared>();
  std::thread worker([shared, &loop, work = std::move(work)]() mutable {
    std::optional<Result> result;
    std::exception_ptr failure;
    try {
      result.emplace(work());
    } catch (...) {
      failure = std::current_exception();
    }
    {
      std::lock_guard lock(shared->mutex);
      shared->result = std::move(result);
      shared->failure = failure;
      shared->done = true;
    }
    loop.WakeWait();
  });
  struct Join {
    std::thread& t;
    ~Join() { t.join(); }
  } join{worker};
  loop.Wait([&] {
    std::lock_guard lock(shared->mutex);
    return shared->done;
  });
  std::lock_guard lock(shared->mutex);
  if (shared->failure) std::rethrow_exception(shared->failure);
  return std::move(*shared->result);
}

}  // namespace kx
