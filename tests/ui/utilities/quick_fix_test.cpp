// The quick fix as a customer reaches it: the launcher's Utilities window on the headless
// backend, with the console tools of a recorded system, the browser cache of a fake, and the
// Internet and Email Tools and Connection Tools windows that it loads for itself and never shows.

#include "ui/utilities/quick_fix.h"

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "ui/connection/connection_fixture.h"
#include "ui/connection/connection_tools_window.h"
#include "ui/itools/itools_buttons.h"
#include "ui/itools/itools_window.h"
#include "ui/launcher/launcher.h"
#include "ui/utilities/utilities_window.h"

namespace kx::test {
namespace {

using Lines = std::vector<std::string>;

constexpr char kCacheLabel[] = "lblCache";
constexpr const char* kTaskLabels[] = {"lblMacro1", "lblMacro2", "lblMacro3"};

// The launcher and its services as the Connection Tools tests have them, with a filled cache.
struct QuickFixSetup : ConnectionSetup {
  QuickFixSetup() { h.url_cache.entries = {{"http://www.acme.example/"}, {"http://www.acme.example/logo.gif"}}; }

  // The launcher's fourth button on a recorded system; the window grown to its size.
  UtilitiesWindow& OpenUtilities(const std::string& scenario) {
    h.os.version = VersionOf(scenario);
    h.UseRecordedSystem(scenario);
    launcher = std::make_unique<Launcher>(h.context);
    launcher->GetForm().Show();
    h.ui.Click(launcher->GetForm().Get<Image>("imgButton", 6));
    for (int i = 0; i < 100 && F().GetTimer("tmExpand").Enabled(); ++i) h.ui.Wait(std::chrono::milliseconds(20));
    return U();
  }
  UtilitiesWindow& U() { return static_cast<UtilitiesWindow&>(*launcher->Tool(ToolKind::kUtilities)); }
  Form& F() { return U().GetForm(); }
  // The lit Quick Fix picture, as the pointer finds it.
  void ClickQuickFix() {
    h.ui.Hover(F().Get<Image>("imgButton", 0));
    h.ui.Click(F().Get<Image>("imgButton", 1));
  }
  // Which of the three task labels show, as "123" for all of them.
  std::string TasksShown() {
    std::string shown;
    for (int k = 0; k < 3; ++k) {
      if (F().Get<Label>(kTaskLabels[k]).Visible()) shown += std::to_string(k + 1);
    }
    return shown;
  }
  Lines BoxTexts() {
    Lines texts;
    for (const auto& box : h.boxes.shown) texts.push_back(box.text);
    return texts;
  }
  ConnectionToolsWindow* Repairs() { return U().Fix().RepairWindow(); }
  // Lets the hidden window's timed reset run to its end.
  void FinishRepairs() {
    for (int i = 0; i < 20 && Repairs() != nullptr && Repairs()->Busy(); ++i) {
      h.ui.Wait(std::chrono::milliseconds(500));
    }
  }
};

struct QuickFixFixture : ::testing::Test, QuickFixSetup {};

constexpr char kReinstallQuestion[] =
    "Warning !!!\r\nReinstalling TCP/IP can have adverse side effects.\r\nOnly perform this if asked to do so by "
    "your ISP's Technician.\r\nThis operation will require your computer to restart when completed.\r\nPlease save "
    "your work before you continue.\r\n\r\nDo you want to reinstall TCP/IP now ??";

TEST(QuickFix, ByTheSystem) {
  struct Case {
    const char* scenario;
    std::vector<int> answers;  // to the message boxes, in order
    const char* tasks_shown;
    Lines commands;
    Lines boxes;
  } const cases[] = {
      // 95, 98 and ME have neither tool: the cache is all.
      {"win98", {}, "1", {}, {}},
      {"winme", {}, "1", {}, {}},
      {"xp", {kIdNo}, "123", {"ipconfig.exe /flushdns"}, {kReinstallQuestion}},
      {"win10", {kIdNo}, "123", {"ipconfig.exe /flushdns"}, {kReinstallQuestion}},
      // The timed reset goes on after the click has returned.
      {"win2000",
       {},
       "123",
       {"ipconfig.exe /flushdns", "netsh.exe interface reset all", "netsh.exe routing reset all"},
       {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.scenario);
    QuickFixSetup s;
    s.OpenUtilities(c.scenario);
    s.h.boxes.answers.assign(c.answers.begin(), c.answers.end());
    EXPECT_FALSE(s.h.context.quiet_cache_clear);
    s.ClickQuickFix();
    s.FinishRepairs();
    EXPECT_EQ(s.TasksShown(), c.tasks_shown);
    EXPECT_FALSE(s.F().Get<Label>(kCacheLabel).Visible());
    EXPECT_TRUE(s.h.url_cache.entries.empty());
    EXPECT_TRUE(s.h.context.quiet_cache_clear);
    EXPECT_EQ(s.h.recorded_tools.commands(), c.commands);
    // The cache clearing's success box stays away; the reinstall question, answered No, is all.
    EXPECT_EQ(s.BoxTexts(), c.boxes);
    EXPECT_EQ(s.h.shutdown.restart_requests, 0);
    // Loaded for the purpose, never shown.
    ASSERT_NE(s.U().Fix().CacheWindow(), nullptr);
    EXPECT_TRUE(s.U().Fix().CacheWindow()->GetForm().Loaded());
    EXPECT_FALSE(s.U().Fix().CacheWindow()->GetForm().Visible());
    if (!c.commands.empty()) {
      ASSERT_NE(s.Repairs(), nullptr);
      EXPECT_FALSE(s.Repairs()->GetForm().Visible());
    }
    EXPECT_EQ(s.launcher->Tool(ToolKind::kInternetTools), nullptr);
    EXPECT_EQ(s.launcher->Tool(ToolKind::kConnectionTools), nullptr);
    EXPECT_FALSE(s.h.app.Ended());
  }
}

TEST_F(QuickFixFixture, TheFlushAndTheResetAreLoggedInTheHiddenWindow) {
  OpenUtilities("xp");
  h.boxes.answers = {kIdNo};
  h.ui.Click(F().Get<Label>("lblButtons", UtilitiesWindow::kPingPair));
  ClickQuickFix();
  EXPECT_EQ(U().ShownPanel(), UtilitiesWindow::kQuickFixPair);
  const std::string log = Repairs()->Log().Log().PlainText();
  EXPECT_NE(log.find("Flushing DNS"), std::string::npos);
  EXPECT_EQ(log.find("TCP/IP Reinstall performed"), std::string::npos);
}

TEST_F(QuickFixFixture, ReinstallAnsweredYesRestartsAndEndsTheProgram) {
  OpenUtilities("xp");
  h.boxes.answers = {kIdYes, kIdOk};
  ClickQuickFix();
  EXPECT_EQ(h.recorded_tools.commands().size(), 2u);
  EXPECT_EQ(h.recorded_tools.commands()[1].rfind("netsh.exe int ip reset ", 0), 0u);
  EXPECT_EQ(BoxTexts(), (Lines{kReinstallQuestion, "You computer will now restart"}));
  EXPECT_EQ(h.shutdown.restart_requests, 1);
  h.ui.Settle();
  EXPECT_TRUE(h.app.Ended());
  EXPECT_EQ(h.app.LoadedCount(), 0);
  EXPECT_FALSE(h.files.Exists(h.values.ini_path));
}

TEST_F(QuickFixFixture, AWindows2000ResetStillRunningMakesTheNextQuickFixSkipBoth) {
  OpenUtilities("win2000");
  ClickQuickFix();
  ASSERT_TRUE(Repairs()->Busy());
  for (const char* label : kTaskLabels) F().Get<Label>(label).SetVisible(false);
  ClickQuickFix();
  EXPECT_EQ(TasksShown(), "123");
  FinishRepairs();
  EXPECT_EQ(h.recorded_tools.commands(),
            (Lines{"ipconfig.exe /flushdns", "netsh.exe interface reset all", "netsh.exe routing reset all"}));
}

TEST_F(QuickFixFixture, AfterAQuickFixClearCacheNoLongerSaysItCleared) {
  OpenUtilities("win98");
  ClickQuickFix();
  h.ui.Click(launcher->GetForm().Get<Image>("imgButton", 4));
  auto& tools = static_cast<IToolsWindow&>(*launcher->Tool(ToolKind::kInternetTools));
  ASSERT_NE(&tools, U().Fix().CacheWindow());
  h.url_cache.entries = {{"http://www.acme.example/"}};
  tools.RunAction(itools::kClearCache);
  EXPECT_TRUE(h.url_cache.entries.empty());
  EXPECT_TRUE(h.boxes.shown.empty());
}

TEST_F(QuickFixFixture, TheHiddenWindowsGoWithTheLauncher) {
  OpenUtilities("xp");
  h.boxes.answers = {kIdNo};
  ClickQuickFix();
  EXPECT_EQ(h.app.LoadedCount(), 4);  // the launcher, the Utilities and the two hidden windows
  launcher->GetForm().Unload();
  EXPECT_EQ(h.app.LoadedCount(), 0);
  EXPECT_TRUE(h.app.Ended());
  EXPECT_FALSE(h.files.Exists(h.values.ini_path));
}

// The cache clearing lets the loop run between entries: a close of the launcher then is refused (the
// hidden window refuses, and the program must not go on without a window), and a second quick fix
// is dropped rather than run inside the first.
TEST_F(QuickFixFixture, DuringTheCacheClearingTheLauncherStaysAndASecondClickIsDropped) {
  OpenUtilities("xp");
  h.boxes.answers = {kIdOk, kIdNo};
  for (int i = 0; i < 500; ++i) h.url_cache.entries.push_back({"http://item/" + std::to_string(i)});
  bool close_refused = false;
  int looks = 0;
  const TimerId look = h.Loop().StartTimer(std::chrono::milliseconds(2), [&] {
    if (++looks != 1) return;
    close_refused = !launcher->GetForm().Unload();
    ClickQuickFix();
  });
  ClickQuickFix();
  h.Loop().StopTimer(look);
  EXPECT_TRUE(close_refused);
  EXPECT_TRUE(launcher->GetForm().Loaded());
  EXPECT_TRUE(F().Loaded());
  EXPECT_EQ(BoxTexts(),
            (Lines{"You cannot close Internet and Email Tools while the Cache is being cleared.", kReinstallQuestion}));
  EXPECT_EQ(h.recorded_tools.commands(), Lines{"ipconfig.exe /flushdns"});
  EXPECT_EQ(TasksShown(), "123");
  EXPECT_TRUE(h.url_cache.entries.empty());
}

}  // namespace
}  // namespace kx::test
