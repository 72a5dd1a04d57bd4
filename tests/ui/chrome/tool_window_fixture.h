#pragma once
// A tool window's surroundings on the headless backend: the services object over fakes, the
// docking, and a plain launcher form at the place the launcher takes once lifted.

#include <gtest/gtest.h>

#include <chrono>

#include "support/fake_platform.h"
#include "ui/chrome/window_context.h"
#include "ui/forms/headless/headless_fixture.h"

namespace kx::test {

struct ToolWindowFixture : ::testing::Test {
  HeadlessUi h;
  FakeFiles files;
  FakeOsFacts os;
  StartupValues values{"", "C:\\TEMP\\ID.ini", "Acme", "dns.example", "isp.example", {}};
  Docking docking{h.app};
  WindowContext context{h.app, docking, values, files, os};
  Form launcher{h.app, "frmKestrix"};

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
