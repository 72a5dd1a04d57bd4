#pragma once
// What a test does with the event loop between inputs, on any loop: let what is queued run, or
// let time pass. On the virtual loop time moves only by these; on the poll() loop in virtual time
// it jumps once the sockets are quiet; on a real loop it is spent.

#include <chrono>

#include "platform/event_loop.h"

namespace kx {

// Runs the tasks posted so far (and what they cause at once), without waiting for time to pass.
void SettleLoop(EventLoop& loop);

// Lets `duration` pass on the loop's clock, running every tick and event that falls due on the
// way, then settles.
void AdvanceLoop(EventLoop& loop, std::chrono::milliseconds duration);

}  // namespace kx
