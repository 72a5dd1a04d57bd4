#pragma once
// Long work on the window's thread that leaves the program usable meanwhile: the work is done in
// small steps, and between them the loop runs whatever waits (input, paints, timer ticks, socket
// events), as a loop that lets waiting messages through after every item would. The call returns
// when the work is over, so that it reads to its caller like one long call.
//
// Steps run from a timer, the lowest of the window system's messages, so that waiting input and
// paints always come first; several steps share one tick while they take less than a slice of
// time, so that thousands of small steps do not cost a timer period each.

#include <chrono>
#include <functional>

#include "platform/event_loop.h"

namespace kx {

// Runs `step` until it answers false. Returns true then, or false when the loop was told to quit
// first (the work is left unfinished and the caller must not go on as if it were done).
inline bool RunInSteps(EventLoop& loop, const std::function<bool()>& step) {
  constexpr std::int64_t kSliceMs = 15;
  constexpr int kStepsPerSlice = 32;
  bool over = false;
  const TimerId timer = loop.StartTimer(std::chrono::milliseconds(1), [&] {
    const std::int64_t start = loop.NowMs();
    for (int n = 0; n < kStepsPerSlice && !over && loop.NowMs() - start < kSliceMs; ++n) over = !step();
  });
  if (timer == kNoTimer) {
    while (step()) {
    }
    return true;
  }
  loop.RunUntil([&] { return over; });
  loop.StopTimer(timer);
  return over;
}

}  // namespace kx
