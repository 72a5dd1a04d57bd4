// The chrome rules: regions, the opening animation (both variants), hover pairs, close, drag and
// placement, on the headless backend.

#include <gtest/gtest.h>

#include "ui/chrome/expand_animation.h"
#include "ui/chrome/placement.h"
#include "ui/chrome/regions.h"
#include "ui/chrome/tool_window.h"
#include "ui/chrome/tool_window_fixture.h"
#include "ui/chrome/window_table.h"

namespace kx::test {
namespace {

TEST(Regions, BottomRoundingHalvesToEven) {
  struct Case {
    int h, middle, square_bottom;
  } cases[] = {{381, 190, 216}, {51, 26, 50}, {50, 25, 50}, {0, 0, 25}, {13, 6, 32}};
  for (const auto& c : cases) {
    const Region r = BottomRoundRegion(451, c.h, 25, 25);
    ASSERT_EQ(r.parts.size(), 2u);
    EXPECT_EQ(r.parts[0], (RegionPart{{0, 0, 451, c.square_bottom}, 0, 0})) << c.h;
    EXPECT_EQ(r.parts[1], (RegionPart{{0, c.middle, 451, c.h}, 25, 25})) << c.h;
  }
  EXPECT_EQ(RoundRegion(451, 381, 25, 25).parts, (std::vector<RegionPart>{{{0, 0, 451, 381}, 25, 25}}));
}

TEST(ExpandAnimation, ATargetNotOnTheStepIsReachedOnTheFollowingTick) {
  ExpandState state;
  const ExpandGoal goal{6765, 5715, false, true};  // 451 x 381 pixels
  TwipsSize size{6765, 0};
  bool finished = false;
  int ticks = 0;
  while (!finished) {
    size = ExpandTick(state, goal, size, finished);
    ++ticks;
    if (ticks == 29) {
      EXPECT_EQ(size.height, 5800);  // passed the target
    }
  }
  EXPECT_EQ(ticks, 30);
  EXPECT_EQ(size.height, 5715);
  EXPECT_FALSE(state.width_done || state.height_done);
}

TEST(ExpandAnimation, ATargetOnTheStepStillStopsOneTickLater) {
  ExpandState state;
  TwipsSize size{0, 0};
  bool finished = false;
  int ticks = 0;
  for (; !finished; ++ticks) size = ExpandTick(state, {0, 600, false, true}, size, finished);
  EXPECT_EQ(ticks, 4);
  EXPECT_EQ(size.height, 600);
}

using ChromeFixture = ToolWindowFixture;

// A tool window with three buttons and their labels, as the tool windows have them.
class SampleToolWindow : public ToolWindow {
 public:
  SampleToolWindow(WindowContext& c, ChromeDescription description)
      : ToolWindow(c, "frmSample", "Sample", std::move(description)) {
    for (int k = 0; k < 3; ++k) {
      auto& label = form_.Add<Label>("lblButtons", k);
      label.Move(10, 40 + 40 * k, 90, 30);
      for (int i = 0; i < 2; ++i) form_.Add<Image>("imgButton", 2 * k + i).Move(10, 40 + 40 * k, 90, 30);
    }
    form_.Add<Label>("lbl", 0).Move(100, 5, 200, 20);
    chrome_.AddClosePair({419, 8}, "tool.close");
  }
};

// Notes, at each hook, what the chrome had already done by then.
class HookedWindow : public SampleToolWindow {
 public:
  using SampleToolWindow::SampleToolWindow;
  std::vector<std::string> seen;
  bool refuse = false;

 protected:
  void OnLoad() override { seen.push_back("load " + form_.Caption() + (chrome_.Expanding() ? ", growing" : "")); }
  void OnActivate() override { seen.push_back("activate"); }
  bool OnQueryUnload() override {
    seen.push_back("query");
    return !refuse;
  }
  void OnUnload() override {
    seen.push_back(std::string("unload") + (context_.app.Ended() ? ", ended" : "") +
                   (context_.docking.IsRegistered(form_) ? ", docked" : ""));
  }
  void OnMouseMove(Control* over, int, Point) override {
    seen.push_back("move " + (over != nullptr ? over->DisplayName() : "background") +
                   (form_.Get<Image>("imgButton", 1).Visible() ? ", lit" : ""));
  }
  void OnMouseDown(Control*, int button, Point) override {
    seen.push_back("down " + std::to_string(button) + " after " +
                   std::to_string(dynamic_cast<HeadlessView*>(form_.View())->drags) + " drag");
  }
  void OnClick(Control& control) override { seen.push_back("click " + control.DisplayName()); }
  void OnTick(Timer& timer) override { seen.push_back("tick " + timer.Name()); }
};

TEST_F(ChromeFixture, EveryHookRunsAfterTheChromeAndOnlyForWhatTheChromeLeaves) {
  HookedWindow w(context, ConnectionToolsChrome());
  Form& f = w.GetForm();
  f.AddTimer("tmStep", 500).SetEnabled(true);
  f.Show();
  EXPECT_EQ(w.seen, (std::vector<std::string>{"load Acme Sample, growing", "activate"}));
  Grow(f);  // 30 ticks of tmExpand, the chrome's own, and one of tmStep
  EXPECT_EQ(w.seen.back(), "tick tmStep");
  EXPECT_EQ(w.seen.size(), 3u);
  h.ui.Hover(f.Get<Label>("lblButtons", 0));
  EXPECT_EQ(w.seen.back(), "move lblButtons(0), lit");
  h.ui.Click(f.Get<Label>("lblButtons", 0));
  EXPECT_EQ(w.seen.back(), "click lblButtons(0)");
  h.ui.PressMouse(f, {300, 300}, kLeftButton);
  EXPECT_EQ(w.seen.back(), "down 1 after 1 drag");
  w.seen.clear();
  h.ui.Click(f.Get<Image>("imgButton", 14));  // the close pair is the chrome's alone
  EXPECT_FALSE(f.Visible());
  EXPECT_EQ(w.seen, (std::vector<std::string>{"move imgButton(14)", "down 1 after 1 drag"}));
  w.seen.clear();
  w.refuse = true;
  EXPECT_FALSE(f.Unload());
  w.refuse = false;
  launcher.Unload();  // the sample is now the last window: its unload ends the program
  EXPECT_TRUE(f.Unload());
  // The window's own clean-up runs while it is still docked and before the program ends.
  EXPECT_EQ(w.seen, (std::vector<std::string>{"query", "query", "unload, docked"}));
  EXPECT_FALSE(docking.IsRegistered(f));
  EXPECT_TRUE(h.app.Ended());
}

TEST_F(ChromeFixture, ConnectionToolsGrowsItsHeightAndRoundsItsBottomCorners) {
  SampleToolWindow w(context, ConnectionToolsChrome());
  w.GetForm().Show();
  EXPECT_EQ(w.GetForm().Caption(), "Acme Sample");
  EXPECT_EQ(w.GetForm().Bounds(), RectAt(286, 200, 451, 0));  // one pixel into the launcher's bottom edge
  EXPECT_TRUE(docking.IsRegistered(w.GetForm()));
  std::vector<int> heights;
  auto* view = dynamic_cast<HeadlessView*>(w.GetForm().View());
  view->moves.clear();
  const int ticks = Grow(w.GetForm());
  for (const Rect& r : view->moves) heights.push_back(r.Height());
  // 200 twips a tick pass 5715 (381 pixels) on the 29th tick, at 5800; the 30th clamps.
  EXPECT_EQ(ticks, 30);
  ASSERT_EQ(heights.size(), 30u);
  // Each tick's height is the nearest pixel of whole steps: no pixel rounding accumulates.
  for (std::size_t i = 0; i + 1 < heights.size(); ++i) {
    EXPECT_EQ(heights[i], TwipsToPixels(200 * static_cast<int>(i + 1), 15)) << i;
  }
  EXPECT_EQ(heights[28], 387);
  EXPECT_EQ(w.GetForm().Bounds(), RectAt(286, 200, 451, 381));
  EXPECT_EQ(w.GetForm().GetRegion(), BottomRoundRegion(451, 381, 25, 25));
  h.ui.Wait(std::chrono::milliseconds(200));
  EXPECT_EQ(w.GetForm().Height(), 381);
}

TEST_F(ChromeFixture, TheDnsDialogGrowsBothWaysUntilBothAreClamped) {
  SampleToolWindow w(context, SpecifyDnsChrome());
  w.GetForm().Show();
  // Centred by its design size, 7275 by 1935 twips (485 by 129 pixels), not by its final size.
  EXPECT_EQ(w.GetForm().Bounds(), RectAt((1024 - 485) / 2, (768 - 129) / 2, 0, 0));
  auto* view = dynamic_cast<HeadlessView*>(w.GetForm().View());
  view->moves.clear();
  EXPECT_EQ(Grow(w.GetForm()), 38);  // the width's 37 steps pass 7215 twips (481 pixels)
  ASSERT_EQ(view->moves.size(), 38u);
  // Both dimensions change on every tick until each is clamped.
  EXPECT_EQ(view->moves[0].Size(), (Size{13, 13}));
  EXPECT_EQ(view->moves[9].Height(), 133);  // 2000 twips
  EXPECT_EQ(view->moves[10].Height(), 121);
  EXPECT_EQ(view->moves[11].Height(), 121);
  EXPECT_EQ(w.GetForm().Bounds().Width(), 481);
  EXPECT_EQ(w.GetForm().GetRegion(), RoundRegion(481, 121, 25, 25));
}

TEST_F(ChromeFixture, HoverLightsThePairAndItsLabelExceptWhatIsLeftOut) {
  SampleToolWindow w(context, ConnectionToolsChrome());
  w.Chrome().left_out = [](int pair) { return pair == 2; };
  Form& f = w.GetForm();
  f.Show();
  Grow(f);
  h.ui.Hover(f.Get<Image>("imgButton", 0));
  EXPECT_FALSE(f.Get<Image>("imgButton", 0).Visible());
  EXPECT_TRUE(f.Get<Image>("imgButton", 1).Visible());
  EXPECT_EQ(f.Get<Label>("lblButtons", 0).ForeColour(), kButtonLabelLit);
  h.ui.MovePointer(f, {300, 300});
  EXPECT_TRUE(f.Get<Image>("imgButton", 0).Visible());
  EXPECT_FALSE(f.Get<Image>("imgButton", 1).Visible());
  EXPECT_EQ(f.Get<Label>("lblButtons", 0).ForeColour(), kButtonLabelResting);
  // The caption label lies in front of its pictures: pointing at it lights the pair too.
  h.ui.Hover(f.Get<Label>("lblButtons", 1));
  EXPECT_TRUE(f.Get<Image>("imgButton", 3).Visible());
  EXPECT_EQ(f.Get<Label>("lblButtons", 1).ForeColour(), kButtonLabelLit);
  // A pair left out keeps the pictures its window gave it.
  f.Get<Image>("imgButton", 4).SetVisible(false);
  h.ui.Hover(f.Get<Image>("imgButton", 4));
  h.ui.MovePointer(f, {300, 300});
  EXPECT_FALSE(f.Get<Image>("imgButton", 4).Visible());
  EXPECT_TRUE(f.Get<Image>("imgButton", 5).Visible());
}

TEST_F(ChromeFixture, TheCloseHoverPictureHidesAndReopeningSkipsTheAnimation) {
  SampleToolWindow w(context, ConnectionToolsChrome());
  Form& f = w.GetForm();
  f.Show();
  Grow(f);
  h.ui.Click(f.Get<Image>("imgButton", 14));  // lands on the hover picture 15
  EXPECT_FALSE(f.Visible());
  EXPECT_TRUE(f.Loaded());
  f.Show();
  EXPECT_FALSE(f.GetTimer("tmExpand").Enabled());
  EXPECT_EQ(f.Height(), 381);
}

TEST_F(ChromeFixture, LeftPressOnBackgroundOrTitleLabelDragsOtherButtonsDoNot) {
  SampleToolWindow w(context, ConnectionToolsChrome());
  Form& f = w.GetForm();
  f.Show();
  auto* view = dynamic_cast<HeadlessView*>(f.View());
  h.ui.PressMouse(f, {300, 300}, kRightButton);
  EXPECT_EQ(view->drags, 0);
  h.ui.PressMouse(f, {300, 300}, kLeftButton);
  EXPECT_EQ(view->drags, 1);
  h.ui.PressMouse(f, CentreOf(f.Get<Label>("lbl", 0)), kLeftButton);
  EXPECT_EQ(view->drags, 2);
  h.ui.PressMouse(f, CentreOf(f.Get<Label>("lblButtons", 1)), kLeftButton);
  EXPECT_EQ(view->drags, 2);

  SampleToolWindow utilities(context, UtilitiesChrome());  // no drag at all
  utilities.GetForm().Show();
  h.ui.PressMouse(utilities.GetForm(), {300, 300}, kLeftButton);
  EXPECT_EQ(dynamic_cast<HeadlessView*>(utilities.GetForm().View())->drags, 0);
}

TEST_F(ChromeFixture, UtilitiesShowsItsClosePairOnlyAfterTheBackground) {
  SampleToolWindow w(context, UtilitiesChrome());
  Form& f = w.GetForm();
  f.Show();
  EXPECT_FALSE(f.Get<Image>("imgButton", 6).Visible());
  EXPECT_TRUE(f.Get<Image>("imgButton", 0).Visible());
  h.ui.MovePointer(f, {300, 300});
  EXPECT_TRUE(f.Get<Image>("imgButton", 6).Visible());
}

TEST_F(ChromeFixture, PlaceUnderLauncherIsFiveTwipsBelowAndCentred) {
  SampleToolWindow w(context, UtilitiesChrome());
  w.GetForm().Load();
  PlaceUnderLauncher(context);  // no current window: nothing happens
  EXPECT_EQ(w.GetForm().Top(), 200);
  context.current_tool_window = &w.GetForm();
  w.GetForm().Resize(451, 381);
  PlaceUnderLauncher(context);
  // 5 twips is a third of a pixel: the top lands on the launcher's bottom edge.
  EXPECT_EQ(w.GetForm().Bounds(), RectAt(271 + 15, 201, 451, 381));
  h.backend.screen.twips_per_pixel_y = 3;  // at a factor where 5 twips are more than a pixel
  PlaceUnderLauncher(context);
  EXPECT_EQ(w.GetForm().Top(), 203);
}

}  // namespace
}  // namespace kx::test
