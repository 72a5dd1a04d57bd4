// The launcher on the headless backend: load and lift, hover tags, opening and switching tool
// windows, the drag with the tool window following, and the unload that ends the program.

#include "ui/launcher/launcher.h"

#include <gtest/gtest.h>

#include "support/window_harness.h"
#include "support/fake_platform.h"
#include "ui/chrome/window_table.h"

namespace kx::test {
namespace {

// The ini sits in C:\TEMP; closing the launcher deletes it.
constexpr char kIni[] = "C:\\TEMP\\0123456789ABCDEF0123456789ABCDEF.ini";

// The references alias the harness's parts, so a test reads files or docking without going through
// h.
struct LauncherFixture : ::testing::Test {
  WindowHarness h;
  FakeFiles& files = h.files;
  Docking& docking = h.docking;
  WindowContext& context = h.context;
  std::unique_ptr<Launcher> launcher;

  // The ini path and heading go in before SetUp builds the launcher, which reads them.
  LauncherFixture() {
    h.values.ini_path = kIni;
    h.values.heading_prefix = "Acme";
  }

  void SetUp() override {
    // The screen and work area the backend reports, fixed so the launcher's centring and lift give
    // the same numbers on every run.
    h.backend.screen = {{1024, 768}, {0, 0, 1024, 738}, 15, 15};
    // Only the branding section header, with no keys under it.
    files.WriteAll(kIni, "[Kestrix Branding]\r\n");
    launcher = std::make_unique<Launcher>(context);
    launcher->GetForm().Show();
  }
  Form& L() { return launcher->GetForm(); }
  Image& Button(int i) { return L().Get<Image>("imgButton", i); }
  Form& ToolForm(ToolKind kind) { return launcher->Tool(kind)->GetForm(); }
  // At most 100 waits of 20 ms for the tool window's expand animation to stop.
  void Settle(Form& tool) {
    for (int i = 0; i < 100 && tool.GetTimer("tmExpand").Enabled(); ++i) h.ui.Wait(std::chrono::milliseconds(20));
  }
};

// The caption joins the heading prefix with "Kestrix".
TEST_F(LauncherFixture, LoadsCentredThenTheFirstActivationLiftsIt) {
  EXPECT_EQ(L().Caption(), "Acme Kestrix");
  // Centred at top 323, then lifted to a quarter of that.
  EXPECT_EQ(L().Bounds(), RectAt(271, 80, 481, 121));
  EXPECT_TRUE(docking.IsRegistered(L()));
  EXPECT_EQ(docking.MainWindow(), &L());
  EXPECT_TRUE(L().ShowInTaskbar());
  h.ui.Click(Button(0));
  Settle(ToolForm(ToolKind::kConnectionTools));
  h.ui.PressMouse(L(), {5, 5}, kRightButton);  // the launcher is activated again
  EXPECT_EQ(h.app.ActiveForm(), &L());
  // A later activation leaves the launcher at 80; the lift happens on the first activation only.
  EXPECT_EQ(L().Top(), 80);
}

// Buttons come in pairs: the even index is the resting picture and the odd one its hover picture,
// swapped while the pointer is over it. The point {5, 110} is on the background.
TEST_F(LauncherFixture, HoverShowsTheButtonsTagAndTheBackgroundClearsIt) {
  auto& info = L().Get<Label>("lblInfo");
  EXPECT_EQ(info.Text(), "");
  const char* tags[] = {"Test your connection settings", "Create new accounts", "Internet and Email Tools",
                        "Quick Clicks", ""};
  for (int k = 0; k < 5; ++k) {
    // The fifth pair has no tag, so the label stays empty.
    h.ui.Hover(Button(2 * k));
    EXPECT_EQ(info.Text(), tags[k]) << k;
    EXPECT_FALSE(Button(2 * k).Visible());
    EXPECT_TRUE(Button(2 * k + 1).Visible());
    h.ui.MovePointer(L(), {5, 110});
    EXPECT_EQ(info.Text(), "");
    EXPECT_TRUE(Button(2 * k).Visible());
    EXPECT_FALSE(Button(2 * k + 1).Visible());
  }
  EXPECT_EQ(Button(9).ToolTip(), "Close");
}

// Left 286 is 271 + (481 - 451) / 2, centred under the launcher. Top 200 is 80 + 121 - 1, one
// pixel into the launcher's bottom edge. The window starts at height 0 and grows to 381.
TEST_F(LauncherFixture, AButtonOpensItsToolWindowUnderTheLauncherWithItsAnimation) {
  h.ui.Click(Button(0));
  ToolWindow* tool = launcher->Tool(ToolKind::kConnectionTools);
  ASSERT_NE(tool, nullptr);
  Form& f = tool->GetForm();
  EXPECT_TRUE(f.Visible());
  EXPECT_EQ(f.Caption(), "Acme Connection Tools");
  EXPECT_EQ(context.current_tool_window, &f);
  EXPECT_EQ(f.Bounds(), RectAt(286, 200, 451, 0));
  EXPECT_TRUE(f.GetTimer("tmExpand").Enabled());
  Settle(f);
  EXPECT_EQ(f.Bounds(), RectAt(286, 200, 451, 381));
  EXPECT_EQ(f.Owner(), &L());
  EXPECT_FALSE(f.ShowInTaskbar());
}

TEST_F(LauncherFixture, ClickingTheSameButtonAgainShowsTheSameWindow) {
  h.ui.Click(Button(0));
  Form* first = &ToolForm(ToolKind::kConnectionTools);
  Settle(*first);
  h.ui.Click(Button(0));
  EXPECT_EQ(&ToolForm(ToolKind::kConnectionTools), first);
  EXPECT_TRUE(first->Visible());
  EXPECT_FALSE(first->GetTimer("tmExpand").Enabled());  // no second animation
  // The launcher plus one tool window.
  EXPECT_EQ(h.app.LoadedCount(), 2);
}

TEST_F(LauncherFixture, ASecondButtonHidesTheFirstWindowThenShowsTheOther) {
  h.ui.Click(Button(0));
  Form& connection = ToolForm(ToolKind::kConnectionTools);
  Settle(connection);
  // Button 6 opens the utilities window.
  h.ui.Click(Button(6));
  Form& utilities = ToolForm(ToolKind::kUtilities);
  EXPECT_FALSE(connection.Visible());
  EXPECT_TRUE(utilities.Visible());
  EXPECT_EQ(utilities.Caption(), "Acme Form1");
  EXPECT_EQ(context.current_tool_window, &utilities);
  // Its activation placed the window opened before (now hidden) under the launcher.
  EXPECT_EQ(connection.Top(), 201);
  EXPECT_EQ(utilities.Top(), 200);
  h.ui.Click(Button(4));
  EXPECT_FALSE(utilities.Visible());
  EXPECT_TRUE(ToolForm(ToolKind::kInternetTools).Visible());
  h.ui.Click(Button(2));
  EXPECT_FALSE(ToolForm(ToolKind::kInternetTools).Visible());
  EXPECT_TRUE(ToolForm(ToolKind::kAccountCreator).Visible());
  // The launcher plus four tool windows, each opened once.
  EXPECT_EQ(h.app.LoadedCount(), 5);
}

TEST_F(LauncherFixture, ClickingAToolWindowPlacesItUnderTheLauncher) {
  h.ui.Click(Button(0));
  Form& f = ToolForm(ToolKind::kConnectionTools);
  Settle(f);
  h.ui.PressMouse(L(), {5, 110}, kRightButton);
  EXPECT_EQ(f.Top(), 200);
  // Right presses are used so the clicks activate windows without pressing any of their buttons.
  h.ui.PressMouse(f, {200, 300}, kRightButton);  // activates it again: 5 twips below, centred
  EXPECT_EQ(f.Bounds(), RectAt(286, 201, 451, 381));
}

TEST_F(LauncherFixture, DraggingTheLauncherCarriesTheDockedWindowAndPlacesItAfterwards) {
  h.ui.Click(Button(6));
  Form& utilities = ToolForm(ToolKind::kUtilities);
  Settle(utilities);
  ASSERT_EQ(utilities.Top(), 200);  // docked: one pixel into the launcher's bottom edge
  // A drag of 100 right and 60 down in 6 moves: the launcher goes from 271, 80 to 371, 140.
  h.ui.Drag(L(), {5, 110}, 100, 60, 6);
  EXPECT_EQ(L().Bounds(), RectAt(371, 140, 481, 121));
  // Docking carried it along; the placement after the drag puts it 5 twips below, centred.
  EXPECT_EQ(utilities.Bounds(), RectAt(386, 261, 451, 381));
}

TEST_F(LauncherFixture, DraggingNeedsTheLeftButtonOnTheBackground) {
  const Rect before = L().Bounds();
  // A scripted drag with the right button held leaves the launcher where it was.
  h.backend.ScriptDrag({{300, 300}, {400, 400}});
  h.ui.PressMouse(L(), {5, 110}, kRightButton);
  EXPECT_EQ(L().Bounds(), before);
}

TEST_F(LauncherFixture, ClosingUnloadsEveryWindowDeletesTheIniAndEnds) {
  h.ui.Click(Button(0));
  h.ui.Click(Button(6));
  // A loaded form the launcher never opened is unloaded as well.
  Form hidden_helper(h.app, "frmITools");  // loaded by a quick fix, never shown
  hidden_helper.Load();
  // Button 8 is the launcher's close button; its hover picture, button 9, carries the "Close" tip.
  h.ui.Click(Button(8));
  EXPECT_FALSE(L().Loaded());
  EXPECT_EQ(h.app.LoadedCount(), 0);
  EXPECT_FALSE(hidden_helper.Loaded());
  EXPECT_EQ(launcher->Tool(ToolKind::kConnectionTools), nullptr);
  EXPECT_EQ(launcher->Tool(ToolKind::kUtilities), nullptr);
  EXPECT_FALSE(files.Exists(kIni));
  EXPECT_TRUE(h.app.Ended());
  EXPECT_TRUE(h.app.Ended());
  // Every window has left the docking list.
  EXPECT_EQ(docking.Count(), 0u);
}

TEST_F(LauncherFixture, AToolWindowsCloseButtonOnlyHidesIt) {
  h.ui.Click(Button(0));
  Form& f = ToolForm(ToolKind::kConnectionTools);
  Settle(f);
  // The tool window's own close button hides it and keeps it loaded.
  h.ui.Click(f.Get<Image>("imgButton", 14));
  EXPECT_FALSE(f.Visible());
  EXPECT_TRUE(f.Loaded());
  EXPECT_TRUE(files.Exists(kIni));
  EXPECT_FALSE(h.app.Ended());
}

// A tool window that refuses to close (as Internet and Email Tools does while a test runs).
class StubbornWindow : public ToolWindow {
 public:
  explicit StubbornWindow(WindowContext& c)
      : ToolWindow(c, "frmITools", "Internet and Email Tools", InternetToolsChrome()) {}

 protected:
  // Refusing to unload is what stops the launcher from closing.
  bool OnQueryUnload() override { return false; }
};

TEST_F(LauncherFixture, AToolWindowThatRefusesKeepsTheLauncherOpen) {
  // The launcher is rebuilt with a factory that makes Internet Tools a StubbornWindow and every
  // other kind the program's own window.
  launcher.reset();
  launcher = std::make_unique<Launcher>(context, [](ToolKind kind, WindowContext& c) -> std::unique_ptr<ToolWindow> {
    if (kind == ToolKind::kInternetTools) return std::make_unique<StubbornWindow>(c);
    return CreateToolWindow(kind, c);
  });
  // SetUp showed only the launcher it built, so the new one is shown here.
  L().Show();
  h.ui.Click(Button(4));
  h.ui.Click(Button(8));
  EXPECT_TRUE(L().Loaded());
  EXPECT_TRUE(ToolForm(ToolKind::kInternetTools).Loaded());
  EXPECT_TRUE(files.Exists(kIni));
  EXPECT_FALSE(h.app.Ended());
}

// A refusal from a loaded window the launcher never opened still stops the close.
TEST_F(LauncherFixture, AHiddenWindowLoadedByAToolWindowThatRefusesKeepsTheLauncherOpen) {
  h.ui.Click(Button(6));
  StubbornWindow quick_fix_helper(context);  // loaded for the quick fix, never shown
  quick_fix_helper.GetForm().Load();
  h.ui.Click(Button(8));
  EXPECT_TRUE(L().Loaded());
  EXPECT_TRUE(quick_fix_helper.GetForm().Loaded());
  EXPECT_TRUE(ToolForm(ToolKind::kUtilities).Loaded());
  EXPECT_TRUE(files.Exists(kIni));
  EXPECT_FALSE(h.app.Ended());
}

TEST_F(LauncherFixture, AccountCreatorShowsMoreAndLess) {
  h.ui.Click(Button(2));
  Form& f = ToolForm(ToolKind::kAccountCreator);
  Settle(f);
  // The account creator opens short, at height 210; imgButton 0 switches it between 210 and 381.
  EXPECT_EQ(f.Bounds(), RectAt(286, 200, 451, 210));
  h.ui.Click(f.Get<Image>("imgButton", 0));
  Settle(f);
  EXPECT_EQ(f.Height(), 381);
  h.ui.Click(f.Get<Image>("imgButton", 0));  // "Show less" in its place
  Settle(f);
  EXPECT_EQ(f.Height(), 210);
  // A click that reaches the resting "Show more" picture with no pointer move before it.
  auto& strip = f.Get<Frame>("pic");
  const Rect more = f.Get<Image>("imgButton", 0).Bounds();  // within the strip
  const Point at{more.left + 5, more.top + 5};
  // The press and release go to the strip frame at a point inside the picture with no pointer move
  // before them, and still act as a "Show more" click.
  f.InputMouseDown(&strip, at, kLeftButton);
  f.InputMouseUp(&strip, at, kLeftButton);
  Settle(f);
  EXPECT_EQ(f.Height(), 381);
}

}  // namespace
}  // namespace kx::test
