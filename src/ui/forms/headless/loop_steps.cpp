#include "ui/forms/headless/loop_steps.h"

#include "platform/virtual_event_loop.h"

namespace kx {

void SettleLoop(EventLoop& loop) {
  if (auto* virtual_loop = dynamic_cast<VirtualEventLoop*>(&loop)) {
    virtual_loop->RunPosted();
    return;
  }
  // Tasks run in the order posted: once this one has run, everything posted before it has.
  bool reached = false;
  loop.Post([&reached] { reached = true; });
  loop.RunUntil([&reached] { return reached; });
}

void AdvanceLoop(EventLoop& loop, std::chrono::milliseconds duration) {
  if (auto* virtual_loop = dynamic_cast<VirtualEventLoop*>(&loop)) {
    virtual_loop->Advance(duration);
    return;
  }
  bool over = false;
  const TimerId guard = loop.StartTimer(duration, [&over] { over = true; });
  loop.RunUntil([&over] { return over; });
  loop.StopTimer(guard);
  SettleLoop(loop);
}

}  // namespace kx
