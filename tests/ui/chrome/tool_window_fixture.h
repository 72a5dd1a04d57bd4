#pragma once
// A tool window's surroundings on the headless backend: the services object over fakes (the
// window harness), the docking, and a plain launcher form at the place the launcher takes once
// lifted.

#include <gtest/gtest.h>

#include <chrono>

#include "support/window_harness.h"
#include "ui/chrome/window_context.h"

namespace kx::test {

struct ToolWindowFixture : ::testing::Test {
  WindowHarness h;
  FakeFiles& files = h.files;
  FakeOsFacts& os = h.os;
  StartupValues& values = h.values;
  Docking& docking = h.docking;
  WindowContext& context = h.context;
  Form launcher{h.app, "frmKestrix"};

  ToolWindowFixture() {
    values.ini_path = "C:\\TEMP\\ID.ini";
    values.heading_prefix = "Acme";
  }
  void SetUp() override {
    launcher.SetBounds(RectAt(271, 80, 481, 121));
    launcher.Show();
    context.launcher = &launcher;
  }
  // Ticks the window's tmExpand until it stops; answers the number of ticks.
  int Grow(Form& form) {
    int ticks = 0;
    while (form.GetTimer("tmExpand").Enabled() && ticks < 500) {
      h.ui.Wait(std::chrono::milliseconds(20));
      ++ticks;
    }
    return ticks;
  }
};

}  // namespace kx::test
