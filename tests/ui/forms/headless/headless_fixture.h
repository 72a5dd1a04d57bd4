#pragma once
// The headless toolkit wired up for a test: virtual loop, backend, scripted message boxes, driver.

#include "platform/virtual_event_loop.h"
#include "ui/forms/application.h"
#include "ui/forms/headless/headless_backend.h"
#include "ui/forms/headless/headless_driver.h"
#include "ui/forms/headless/scripted_message_boxes.h"

namespace kx::test {

struct HeadlessUi {
  VirtualEventLoop loop;
  HeadlessBackend backend{loop};
  ScriptedMessageBoxes boxes;
  Application app{loop, backend, boxes};
  HeadlessDriver ui{backend, loop};
};

}  // namespace kx::test
