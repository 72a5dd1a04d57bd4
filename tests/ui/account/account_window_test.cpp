// The Account Creator's own growth: collapsed at load, "Show more" and "Show less" with the
// button strip, on the headless backend.

#include "ui/account/account_window.h"

#include <gtest/gtest.h>

#include "ui/chrome/regions.h"
#include "ui/chrome/tool_window_fixture.h"
#include "ui/chrome/window_table.h"

namespace kx::test {
namespace {

constexpr int kShowMore = AccountWindow::kShowMorePair;
constexpr int kShowLess = AccountWindow::kShowLessPair;

struct AccountFixture : ToolWindowFixture {
  std::unique_ptr<AccountWindow> window;

  void SetUp() override {
    ToolWindowFixture::SetUp();
    window = std::make_unique<AccountWindow>(context);
  }
  Form& F() { return window->GetForm(); }
  Image& Resting(int pair) { return F().Get<Image>("imgButton", 2 * pair); }
  Image& Lit(int pair) { return F().Get<Image>("imgButton", 2 * pair + 1); }
  int StripTop() { return F().Get<Frame>("pic").Bounds().top; }
  int Grow() { return ToolWindowFixture::Grow(F()); }
};

TEST_F(AccountFixture, LoadsCollapsedWithShowMoreAndTheClosePair) {
  F().Show();
  EXPECT_EQ(F().Caption(), "Acme Account Creator");
  EXPECT_EQ(Grow(), 1);  // the design height is above the collapsed height: clamped at once
  EXPECT_EQ(F().Bounds(), RectAt(286, 200, 451, 210));
  EXPECT_EQ(StripTop(), 172);
  EXPECT_TRUE(docking.IsRegistered(F()));
  const int close = AccountCreatorChrome().close_image / 2;
  EXPECT_TRUE(Resting(kShowMore).Visible());
  EXPECT_TRUE(Resting(close).Visible());
  EXPECT_FALSE(Lit(kShowMore).Visible());
  EXPECT_FALSE(Lit(close).Visible());
  EXPECT_FALSE(Resting(kShowLess).Visible());
  EXPECT_FALSE(Lit(kShowLess).Visible());
}

TEST_F(AccountFixture, ClampsToCollapsedThenExtendsAndCollapses) {
  F().Show();
  Grow();
  h.ui.Click(Resting(kShowMore));
  EXPECT_TRUE(window->Expand().Extended());
  EXPECT_EQ(StripTop(), 381 - 38);
  EXPECT_EQ(Grow(), 14);  // 3150 twips to 5715: 13 steps pass it, the 14th clamps
  EXPECT_EQ(F().Height(), 381);
  // While extended, pointing at "Show more" lights "Show less", and the click lands there.
  h.ui.Hover(Resting(kShowMore));
  EXPECT_TRUE(Lit(kShowLess).Visible());
  EXPECT_FALSE(Lit(kShowMore).Visible());
  // Back over the strip, the "Show less" picture goes out again.
  h.ui.MovePointer(F(), {10, 381 - 20});
  EXPECT_FALSE(Lit(kShowLess).Visible());
  EXPECT_TRUE(Resting(kShowMore).Visible());
  h.ui.Click(Resting(kShowMore));
  EXPECT_TRUE(window->Expand().Collapsing());
  // "Show less" resets the hover pictures: "Show more" rests in its place again.
  EXPECT_FALSE(Lit(kShowLess).Visible());
  EXPECT_TRUE(Resting(kShowMore).Visible());
  const int ticks = Grow();
  EXPECT_EQ(ticks, 14);  // 13 steps of 200 twips take 5715 (381 pixels) below 3150 (210), then the clamp
  EXPECT_EQ(F().Height(), 210);
  EXPECT_FALSE(window->Expand().Collapsing());
  EXPECT_EQ(StripTop(), 172);
  EXPECT_EQ(F().GetRegion(), BottomRoundRegion(451, 210, 25, 25));
}

TEST_F(AccountFixture, ShowMoreDuringACollapseEndsExtended) {
  F().Show();
  Grow();
  h.ui.Click(Resting(kShowMore));
  Grow();
  h.ui.Hover(Resting(kShowMore));
  h.ui.Click(Resting(kShowMore));  // "Show less"
  h.ui.Wait(std::chrono::milliseconds(60));
  ASSERT_TRUE(window->Expand().Collapsing());
  h.ui.MovePointer(F(), {10, 381 - 20});
  h.ui.Click(Resting(kShowMore));  // "Show more" before the collapse is over
  Grow();
  EXPECT_EQ(F().Height(), 381);
  EXPECT_FALSE(window->Expand().Collapsing());
  EXPECT_EQ(StripTop(), 381 - 38);
}

TEST_F(AccountFixture, TheClosePairHidesTheWindowAndKeepsItsMode) {
  F().Show();
  Grow();
  h.ui.Click(Resting(kShowMore));
  Grow();
  h.ui.Click(F().Get<Image>("imgButton", AccountCreatorChrome().close_image));  // lands on the lit one
  EXPECT_FALSE(F().Visible());
  EXPECT_TRUE(F().Loaded());
  F().Show();
  EXPECT_TRUE(window->Expand().Extended());
  EXPECT_EQ(F().Height(), 381);
  EXPECT_FALSE(F().GetTimer("tmExpand").Enabled());
}

}  // namespace
}  // namespace kx::test
