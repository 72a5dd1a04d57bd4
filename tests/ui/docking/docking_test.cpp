// The docking table and its move hook, driven by title-bar drags on the headless backend.

#include <gtest/gtest.h>

#include "ui/docking/docking.h"
#include "ui/forms/headless/headless_fixture.h"

namespace kx::test {
namespace {

struct DockingFixture : ::testing::Test {
  HeadlessUi h;
  Docking docking{h.app};
  Form launcher{h.app, "frmKestrix"};
  Form tool{h.app, "frmConnectionTools"};
  Form other{h.app, "frmMacro"};

  void SetUp() override {
    h.backend.screen.work_area = {0, 0, 1024, 738};
    launcher.SetBounds(RectAt(271, 80, 481, 121));
    launcher.Show();
    docking.RegisterDocking(launcher, true);
  }
  // A title-bar drag in five steps, as the window manager's move loop runs it.
  void Drag(Form& form, int dx, int dy) {
    const Point start{form.Left() + 5, form.Top() + 5};
    std::vector<Point> path{start};
    for (int i = 1; i <= 5; ++i) path.push_back({start.x + dx * i / 5, start.y + dy * i / 5});
    h.backend.RunDrag(form, path);
  }
};

TEST_F(DockingFixture, RegisteringTwiceKeepsOneEntryAndUnknownWindowsAreIgnored) {
  tool.Load();
  docking.RegisterDocking(tool, false);
  docking.RegisterDocking(tool, false);
  EXPECT_EQ(docking.Count(), 2u);
  docking.UnregisterDocking(other);
  EXPECT_EQ(docking.Count(), 2u);
  docking.UnregisterDocking(tool);
  EXPECT_EQ(docking.Count(), 1u);
  EXPECT_EQ(dynamic_cast<HeadlessView*>(tool.View())->hook, nullptr);
  docking.UnregisterDocking(launcher);
  EXPECT_EQ(docking.MainWindow(), nullptr);
}

TEST_F(DockingFixture, TheLauncherCarriesADockedToolWindowStepByStep) {
  tool.SetBounds(RectAt(286, 200, 451, 381));  // one pixel into the launcher's bottom edge
  tool.Show();
  other.SetBounds(RectAt(700, 500, 200, 100));  // placed elsewhere
  other.Show();
  docking.RegisterDocking(tool, false);
  docking.RegisterDocking(other, false);
  auto* view = dynamic_cast<HeadlessView*>(tool.View());
  view->moves.clear();
  Drag(launcher, 100, 50);
  EXPECT_EQ(launcher.Bounds(), RectAt(371, 130, 481, 121));
  EXPECT_EQ(tool.Bounds(), RectAt(386, 250, 451, 381));
  EXPECT_EQ(view->moves.size(), 5u);  // one move per step of the drag
  EXPECT_EQ(other.Bounds(), RectAt(700, 500, 200, 100));
}

TEST_F(DockingFixture, ADraggedToolWindowSnapsToTheWorkAreaAndTheLauncher) {
  tool.SetBounds(RectAt(100, 400, 200, 100));
  tool.Show();
  docking.RegisterDocking(tool, false);
  Drag(tool, -91, 0);  // to left = 9
  EXPECT_EQ(tool.Left(), 0);
  Drag(tool, 10, 0);  // 10 pixels out: no snap
  EXPECT_EQ(tool.Left(), 10);
  tool.SetBounds(RectAt(700, 150, 200, 100));
  Drag(tool, 58, 0);  // to 758, 6 pixels right of the launcher's right edge
  EXPECT_EQ(tool.Left(), 752);
}

TEST_F(DockingFixture, AnUnregisteredWindowMovesFreely) {
  tool.SetBounds(RectAt(100, 400, 200, 100));
  tool.Show();
  Drag(tool, -95, 0);
  EXPECT_EQ(tool.Left(), 5);
}

}  // namespace
}  // namespace kx::test
