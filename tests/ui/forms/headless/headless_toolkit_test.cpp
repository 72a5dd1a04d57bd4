// The toolkit's model on the headless backend: the shared scenario table, then the rules that only
// the model holds (timers on the loop, modal forms, unload, activation).

#include <gtest/gtest.h>

#include "ui/forms/headless/headless_fixture.h"
#include "ui/forms/toolkit_scenarios.h"

namespace kx::test {
namespace {

class HeadlessScenario : public ::testing::TestWithParam<Scenario> {};

// Each scenario gets its own HeadlessUi and a window that is already shown. `act` drives it
// through the driver and `check` then inspects the window.
TEST_P(HeadlessScenario, Runs) {
  HeadlessUi h;
  ScenarioWindow window(h.app);
  window.form.Show();
  GetParam().act(h.ui, window);
  GetParam().check(window);
}

INSTANTIATE_TEST_SUITE_P(Toolkit, HeadlessScenario, ::testing::ValuesIn(ToolkitScenarios()),
                         [](const auto& p) { return p.param.name; });

// A window that records its lifecycle and ticks.
class Recorder : public FormEvents {
 public:
  // The Recorder registers itself as the form's event sink, so every lifecycle event and tick
  // lands in `log` or `ticks`.
  Recorder(Application& app, std::string name) : form(app, std::move(name)) { form.SetEvents(this); }
  void Load() override { log.push_back("Load"); }
  void Activate() override { log.push_back("Activate"); }
  bool QueryUnload() override {
    log.push_back("QueryUnload");
    return allow_unload;
  }
  void Unload() override { log.push_back("Unload " + std::to_string(form.App().LoadedCount())); }
  // `now` must be set before any timer can tick, because calling an empty std::function throws.
  // `on_tick` is optional.
  void Tick(Timer& t) override {
    ticks.push_back(static_cast<int>(now()));
    if (on_tick) on_tick(t);
  }
  std::function<std::int64_t()> now;
  std::function<void(Timer&)> on_tick;
  Form form;
  std::vector<std::string> log;
  std::vector<int> ticks;
  // Returned by QueryUnload; false makes Form::Unload refuse and leaves the form loaded.
  bool allow_unload = true;
};

// A second Show on a form that is already shown adds neither a Load nor an Activate.
TEST(HeadlessForms, ShowLoadsThenActivatesOnce) {
  HeadlessUi h;
  Recorder r(h.app, "frmA");
  r.form.Show();
  r.form.Show();
  EXPECT_EQ(r.log, (std::vector<std::string>{"Load", "Activate"}));
  EXPECT_TRUE(r.form.Visible());
  EXPECT_EQ(h.app.LoadedCount(), 1);
}

TEST(HeadlessForms, UnloadCountsItselfAndCanBeRefused) {
  HeadlessUi h;
  Recorder a(h.app, "frmA");
  Recorder b(h.app, "frmB");
  a.form.Show();
  b.form.Load();
  b.allow_unload = false;
  EXPECT_FALSE(b.form.Unload());
  EXPECT_TRUE(b.form.Loaded());
  b.allow_unload = true;
  EXPECT_TRUE(b.form.Unload());
  EXPECT_EQ(b.log.back(), "Unload 2");  // the one being unloaded is still counted
  EXPECT_EQ(h.app.LoadedCount(), 1);
  EXPECT_EQ(h.backend.views.size(), 2u);  // views die from the loop, not inside the call
  h.loop.RunPosted();
  EXPECT_EQ(h.backend.views.size(), 1u);
}

TEST(HeadlessForms, HidingTheActiveFormActivatesItsOwner) {
  HeadlessUi h;
  Recorder owner(h.app, "frmOwner");
  Recorder tool(h.app, "frmTool");
  tool.form.SetOwner(&owner.form);
  owner.form.Show();
  tool.form.Show();
  EXPECT_EQ(h.app.ActiveForm(), &tool.form);
  tool.form.Hide();
  EXPECT_EQ(h.app.ActiveForm(), &owner.form);
  EXPECT_EQ(owner.log, (std::vector<std::string>{"Load", "Activate", "Activate"}));
}

// The 20 ms timer counts from the Load at virtual time 100 and ticks at 120, 140 and 160 before
// 165. The tick at 180 disables the timer from inside itself and is the fourth and last. Unloading
// then removes the timer from the loop even though it was enabled again.
TEST(HeadlessForms, TimersTickOnVirtualTimeOnlyWhileLoadedAndEnabled) {
  HeadlessUi h;
  Recorder r(h.app, "frmA");
  r.now = [&] { return h.loop.NowMs(); };
  Timer& t = r.form.AddTimer("tmExpand", 20);
  t.SetEnabled(true);
  h.ui.Wait(std::chrono::milliseconds(100));
  EXPECT_TRUE(r.ticks.empty());  // not loaded yet
  r.form.Load();
  h.ui.Wait(std::chrono::milliseconds(65));
  EXPECT_EQ(r.ticks, (std::vector<int>{120, 140, 160}));
  r.on_tick = [](Timer& timer) { timer.SetEnabled(false); };  // stopped from inside its own tick
  h.ui.Wait(std::chrono::milliseconds(100));
  EXPECT_EQ(r.ticks.size(), 4u);
  t.SetEnabled(true);
  r.on_tick = nullptr;
  r.form.Unload();
  h.ui.Wait(std::chrono::milliseconds(100));
  EXPECT_EQ(r.ticks.size(), 4u);
  EXPECT_EQ(h.loop.TimerCount(), 0u);
}

// tmStep fires at 500 ms and opens the dialog modally. Inside, the 2000 ms wait runs the dialog's
// 20 ms timer 100 times while tmStep, already disabled and blocked in its tick, never fires again.
TEST(HeadlessForms, ATickIsNotReenteredWhileItBlocksInAModalForm) {
  HeadlessUi h;
  Recorder r(h.app, "frmA");
  Recorder dialog(h.app, "frmDialog");
  r.now = [&] { return h.loop.NowMs(); };
  dialog.now = r.now;
  dialog.form.AddTimer("tmExpand", 20).SetEnabled(true);
  r.form.AddTimer("tmStep", 500).SetEnabled(true);
  int modal_runs = 0;
  r.on_tick = [&](Timer& t) {
    t.SetEnabled(false);
    dialog.form.ShowModal();
    ++modal_runs;
  };
  h.backend.AnswerModal("frmDialog", [&](Form& f) {
    h.ui.Wait(std::chrono::milliseconds(2000));  // the dialog's own timer runs; the step's does not
    f.Unload();
  });
  r.form.Show();
  h.ui.Wait(std::chrono::milliseconds(500));
  EXPECT_EQ(modal_runs, 1);
  EXPECT_EQ(r.ticks.size(), 1u);
  EXPECT_EQ(dialog.ticks.size(), 100u);
  EXPECT_FALSE(dialog.form.Loaded());
}

// Scripted answers are used in order. Once they run out, the OK box still returns kIdOk.
TEST(HeadlessForms, MessageBoxesTakeScriptedAnswers) {
  HeadlessUi h;
  h.boxes.answers = {kIdNo};
  EXPECT_EQ(h.app.Boxes().Show("Reinstall?", "Kestrix", kMbYesNo | kMbIconQuestion), kIdNo);
  EXPECT_EQ(h.app.Boxes().Show("Done", "Kestrix", kMbOk), kIdOk);
  ASSERT_EQ(h.boxes.shown.size(), 2u);
  EXPECT_EQ(h.boxes.shown[0].flags, kMbYesNo | kMbIconQuestion);
}

TEST(HeadlessForms, ZOrderFrontPutsALabelOverItsPicture) {
  HeadlessUi h;
  Form form(h.app, "frmA");
  auto& label = form.Add<Label>("lblButtons", 0);
  label.Move(0, 0, 50, 20);
  auto& image = form.Add<Image>("imgButton", 0);
  image.Move(0, 0, 50, 50);
  // The image was added after the label and so lies on top at (5, 5). ZOrderFront lifts the label
  // above it, and hiding the label lets hits fall through to the image again.
  EXPECT_EQ(form.HitTest(nullptr, {5, 5}), &image);
  label.ZOrderFront();
  EXPECT_EQ(form.HitTest(nullptr, {5, 5}), &label);
  label.SetVisible(false);
  EXPECT_EQ(form.HitTest(nullptr, {5, 5}), &image);
}

TEST(HeadlessForms, HiddenDefaultButtonStillTakesEnter) {
  HeadlessUi h;
  ScenarioWindow w(h.app);
  w.form.Get<PushButton>("cmdOk").SetVisible(false);
  w.form.Show();
  // 0x0D is Enter: the default button is clicked even though it is hidden.
  h.ui.PressKey(w.Name(), 0x0D);
  EXPECT_EQ(w.Count("Click cmdOk"), 1);
}

class ListRecorder : public FormEvents {
 public:
  explicit ListRecorder(Application& app) : form(app, "frmList") { form.SetEvents(this); }
  void ItemCheck(ListView& list, int row) override {
    checks.push_back(list.Rows()[row].key + (list.Rows()[row].checked ? "+" : "-"));
  }
  // A null control marks the form's preview pass. Setting `key` to 0 there stops the key before
  // any control sees it.
  void KeyDown(Control* c, int& key, int) override {
    if (c == nullptr) previewed.push_back(key);
    if (c == nullptr && key == 'Q') key = 0;  // the form's preview eats Q before the box sees it
  }
  Form form;
  std::vector<std::string> checks;
  std::vector<int> previewed;
};

TEST(HeadlessForms, ListRowsKeepKeysTagsAndChecks) {
  HeadlessUi h;
  ListRecorder r(h.app);
  auto& list = r.form.Add<ListView>("ls");
  list.SetCheckBoxes(true);
  list.SetColumns({{"Subject", 200}, {"Size", 60}});
  list.AddRow({"m1", "1", {"Hello", "2 KB"}, false});
  list.AddRow({"m2", "2", {"Offer", "9 KB"}, false});
  r.form.Show();
  r.form.InputItemCheck(list, 1, true);
  r.form.InputItemCheck(list, 1, true);  // no change, no event
  list.SetRowChecked(0, true);           // set by the window's code: no event either
  EXPECT_EQ(r.checks, (std::vector<std::string>{"m2+"}));
  EXPECT_EQ(list.FindKey("m2"), 1);
  EXPECT_EQ(list.Rows()[1].tag, "2");
  EXPECT_TRUE(list.Rows()[0].checked);
}

TEST(HeadlessForms, HtmlViewHoldsItsPageAndScroll) {
  HeadlessUi h;
  Form form(h.app, "frmLog");
  auto& view = form.Add<HtmlView>("dht");
  view.SetPage("<html><body>Connection Test Started</body></html>");
  view.ScrollToEnd();
  EXPECT_EQ(view.Page(), "<html><body>Connection Test Started</body></html>");
  EXPECT_EQ(view.ScrollTop(), HtmlView::kScrollEnd);
  // A negative scroll position is clamped to 0.
  view.SetScrollTop(-5);
  EXPECT_EQ(view.ScrollTop(), 0);
}

TEST(HeadlessForms, KeyPreviewSeesKeysFirstAndCanEatThem) {
  HeadlessUi h;
  ListRecorder r(h.app);
  r.form.SetKeyPreview(true);
  auto& box = r.form.Add<TextBox>("txtInput", 0);
  r.form.Show();
  // The preview sees key codes, hence upper-case 'A', 'Q' and 'B'. 'Q' is eaten there, so the box
  // ends up holding "ab".
  h.ui.Type(box, "aQb");
  EXPECT_EQ(box.Text(), "ab");
  EXPECT_EQ(r.previewed, (std::vector<int>{'A', 'Q', 'B'}));
}

}  // namespace
}  // namespace kx::test
