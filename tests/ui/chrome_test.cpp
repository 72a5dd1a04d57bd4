// The chrome rules: regions, the opening animation (both variants), hover pairs, close, drag and
// placement, on the headless backend.

#include <gtest/gtest.h>

#include "headless_fixture.h"
#include "support/window_harness.h"
#include "support/fake_platform.h"
#include "ui/chrome/expand_animation.h"
#include "ui/chrome/placement.h"
#include "ui/chrome/regions.h"
#include "ui/chrome/tool_window.h"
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

struct ChromeFixture : ::testing::Test {
  WindowHarness h;
  FakeFiles& files = h.files;
  FakeOsFacts& os = h.os;
  StartupValues& values = h.values;
  Docking& docking = h.docking;
  WindowContext& context = h.context;
  Form launcher{h.app, "frmKestrix"};

  ChromeFixture() {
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

// A tool window with three buttons and their labels, as the tool windows have them.
class SampleToolWindow : public ToolWindow {
 public:
  SampleToolWindow(WindowContext& c, ChromeDescription spec) : ToolWindow(c, "frmSample", "Sample", std::move(spec)) {
    for (int k = 0; k < 3; ++k) {
      auto& label = form_.Add<Label>("lblButtons", k);
      label.Move(10, 40 + 40 * k, 90, 30);
      for (int i = 0; i < 2; ++i) form_.Add<Image>("imgButton", 2 * k + i).Move(10, 40 + 40 * k, 90, 30);
    }
    form_.Add<Label>("lbl", 0).Move(100, 5, 200, 20);
    AddClosePair(chrome_.Spec().close_image, {419, 8}, "tool.close");
  }
};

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
  EXPECT_EQ(ticks, 31);  // 13-pixel steps (200 twips) pass 381 on the 30th tick
  EXPECT_EQ(heights[0], 13);
  EXPECT_EQ(heights[heights.size() - 2], 390);
  EXPECT_EQ(w.GetForm().Bounds(), RectAt(286, 200, 451, 381));
  EXPECT_EQ(w.GetForm().GetRegion(), BottomRoundRegion(451, 381, 25, 25));
  h.ui.Wait(std::chrono::milliseconds(200));
  EXPECT_EQ(w.GetForm().Height(), 381);
}

TEST_F(ChromeFixture, TheDnsDialogGrowsBothWaysUntilBothAreClamped) {
  SampleToolWindow w(context, SpecifyDnsChrome());
  w.GetForm().Show();
  EXPECT_EQ(w.GetForm().Bounds(), RectAt((1024 - 481) / 2, (768 - 121) / 2, 0, 0));
  auto* view = dynamic_cast<HeadlessView*>(w.GetForm().View());
  view->moves.clear();
  Grow(w.GetForm());
  ASSERT_GE(view->moves.size(), 30u);
  // Both dimensions change on every tick until each is clamped.
  EXPECT_EQ(view->moves[0].Size(), (Size{13, 13}));
  EXPECT_EQ(view->moves[9].Height(), 130);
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
  f.Get<Image>("imgButton", 6).SetVisible(false);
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

// The Account Creator's strip and its Show more / Show less pairs.
class SampleAccountWindow : public ToolWindow {
 public:
  explicit SampleAccountWindow(WindowContext& c)
      : ToolWindow(c, "frmAccount", "Account Creator", AccountCreatorChrome()) {
    auto& strip = form_.Add<Frame>("pic");
    strip.Move(0, kAccountStripTop, 451, kAccountStripHeight);
    for (int i : {0, 1, 6, 7}) {
      auto& image = form_.Add<Image>("imgButton", i);
      image.SetContainer(&strip);
      image.Move(400, 4, 30, 30);
      image.SetVisible(i == 0);
    }
    AddClosePair(4, {419, 8}, "tool.close");
    chrome_.left_out = [](int pair) { return pair == 3; };
    chrome_.lit_instead = [this](int pair) { return pair == 0 && chrome_.Extended() ? 3 : pair; };
  }
  void Click(Control& c) override {
    ToolWindow::Click(c);
    if (c.Is("imgButton", 1)) chrome_.ShowMore();
    if (c.Is("imgButton", 7)) chrome_.ShowLess();
  }
};

TEST_F(ChromeFixture, AccountCreatorClampsToCollapsedThenExtendsAndCollapses) {
  SampleAccountWindow w(context);
  Form& f = w.GetForm();
  f.Show();
  EXPECT_EQ(Grow(f), 1);  // the design height is above the collapsed height: clamped at once
  EXPECT_EQ(f.Bounds().Size(), (Size{451, 210}));
  h.ui.Click(f.Get<Image>("imgButton", 0));
  EXPECT_TRUE(w.Chrome().Extended());
  EXPECT_EQ(f.Get<Frame>("pic").Bounds().top, 381 - 38);
  Grow(f);
  EXPECT_EQ(f.Height(), 381);
  // While extended, pointing at "Show more" lights "Show less", and the click lands there.
  h.ui.Hover(f.Get<Image>("imgButton", 0));
  EXPECT_TRUE(f.Get<Image>("imgButton", 7).Visible());
  EXPECT_FALSE(f.Get<Image>("imgButton", 1).Visible());
  // Back over the strip, the "Show less" picture goes out again.
  h.ui.MovePointer(f, {10, 381 - 20});
  EXPECT_FALSE(f.Get<Image>("imgButton", 7).Visible());
  EXPECT_TRUE(f.Get<Image>("imgButton", 0).Visible());
  h.ui.Click(f.Get<Image>("imgButton", 0));
  EXPECT_TRUE(w.Chrome().Collapsing());
  // "Show less" resets the hover pictures: "Show more" rests in its place again.
  EXPECT_FALSE(f.Get<Image>("imgButton", 7).Visible());
  EXPECT_TRUE(f.Get<Image>("imgButton", 0).Visible());
  const int ticks = Grow(f);
  EXPECT_EQ(ticks, 15);  // 14 steps of 13 pixels take 381 below 210, then the clamp
  EXPECT_EQ(f.Height(), 210);
  EXPECT_FALSE(w.Chrome().Collapsing());
  EXPECT_EQ(f.Get<Frame>("pic").Bounds().top, 172);
  EXPECT_EQ(f.GetRegion(), BottomRoundRegion(451, 210, 25, 25));
}

TEST_F(ChromeFixture, AccountCreatorShowMoreDuringACollapseEndsExtended) {
  SampleAccountWindow w(context);
  Form& f = w.GetForm();
  f.Show();
  Grow(f);
  h.ui.Click(f.Get<Image>("imgButton", 0));
  Grow(f);
  h.ui.Hover(f.Get<Image>("imgButton", 0));
  h.ui.Click(f.Get<Image>("imgButton", 0));  // "Show less"
  h.ui.Wait(std::chrono::milliseconds(60));
  ASSERT_TRUE(w.Chrome().Collapsing());
  h.ui.MovePointer(f, {10, 381 - 20});
  h.ui.Click(f.Get<Image>("imgButton", 0));  // "Show more" before the collapse is over
  Grow(f);
  EXPECT_EQ(f.Height(), 381);
  EXPECT_FALSE(w.Chrome().Collapsing());
  EXPECT_EQ(f.Get<Frame>("pic").Bounds().top, 381 - 38);
}

}  // namespace
}  // namespace kx::test
