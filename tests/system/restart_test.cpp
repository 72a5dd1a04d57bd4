/*
 * Checks that a restart enables the shutdown privilege before forcing the restart, and that if
 * either step fails nothing restarts and the user sees one error box.
 */
#include "system/restart.h"

#include <gtest/gtest.h>

#include "support/fake_platform.h"
#include "support/fake_system_platform.h"

namespace kx {
namespace {

// ExpectAdvice checks that exactly one box was shown, with the advice text, the program's title
// and the OK, error-icon and foreground flags.
struct RestartRig {
  test::FakeSystemShutdown shutdown;
  test::FakeMessageBoxes boxes;
  void ExpectAdvice() {
    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_EQ(boxes.shown[0].text, "Unable to obtain Shutdown Privileges.  Please restart your computer yourself.");
    EXPECT_EQ(boxes.shown[0].title, "Kestrix");
    EXPECT_EQ(boxes.shown[0].flags, kMbOk | kMbIconError | kMbSetForeground);
  }
};

TEST(Restart, EnablesThePrivilegeThenForcesTheRestart) {
  RestartRig rig;
  RestartComputer(rig.shutdown, rig.boxes);
  EXPECT_EQ(rig.shutdown.privilege_requests, 1);
  EXPECT_EQ(rig.shutdown.restart_requests, 1);
  // Zero here shows that the restart was requested only after the privilege was obtained.
  EXPECT_EQ(rig.shutdown.restarts_without_privilege, 0);
  EXPECT_TRUE(rig.boxes.shown.empty());
}

TEST(Restart, WithoutThePrivilegeTheUserIsToldAndNothingRestarts) {
  RestartRig rig;
  rig.shutdown.privilege_available = false;
  RestartComputer(rig.shutdown, rig.boxes);
  EXPECT_EQ(rig.shutdown.restart_requests, 0);
  rig.ExpectAdvice();
}

TEST(Restart, ARefusedRestartGetsTheSameAdvice) {
  RestartRig rig;
  rig.shutdown.restart_accepted = false;
  RestartComputer(rig.shutdown, rig.boxes);
  EXPECT_EQ(rig.shutdown.restart_requests, 1);
  rig.ExpectAdvice();
}

}  // namespace
}  // namespace kx
