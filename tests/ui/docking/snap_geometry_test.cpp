// The docking's snap rules as tables of rectangles.

#include "ui/docking/snap_geometry.h"

#include <gtest/gtest.h>

namespace kx {
namespace {

const Rect kWorkArea{0, 0, 1024, 738};
const Rect kLauncher = RectAt(271, 80, 481, 121);

struct MoveCase {
  const char* name;
  Rect proposed;
  SnapTargets targets;
  Rect expected;
};

class MoveSnapCase : public ::testing::TestWithParam<MoveCase> {};

TEST_P(MoveSnapCase, Snaps) {
  const MoveCase& c = GetParam();
  DragState state;
  // The pointer grabs the window 20 pixels in from its top left corner.
  const Point pointer{c.proposed.left + 20, c.proposed.top + 20};
  EXPECT_EQ(MoveSnap(c.proposed, pointer, c.targets, state), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Docking, MoveSnapCase,
    ::testing::Values(
        MoveCase{"NinePixelsFromTheWorkAreaLeftSnaps", RectAt(9, 300, 451, 381), {kWorkArea}, RectAt(0, 300, 451, 381)},
        MoveCase{"TenPixelsDoesNot", RectAt(10, 300, 451, 381), {kWorkArea}, RectAt(10, 300, 451, 381)},
        MoveCase{"RightEdgeToTheWorkAreaRight",
                 RectAt(1024 - 451 + 7, 300, 451, 381),
                 {kWorkArea},
                 RectAt(1024 - 451, 300, 451, 381)},
        MoveCase{"BottomToTheWorkAreaBottom",
                 RectAt(300, 738 - 381 - 4, 451, 381),
                 {kWorkArea},
                 RectAt(300, 738 - 381, 451, 381)},
        MoveCase{"LeftEdgeToTheWorkAreaRightNeverApplies",
                 RectAt(1020, 300, 200, 100),
                 {kWorkArea},
                 RectAt(1020, 300, 200, 100)},
        MoveCase{"LeftEdgeToTheLauncherRightWhenOverlapping",
                 RectAt(752 + 6, 150, 200, 100),
                 {kWorkArea, kLauncher},
                 RectAt(752, 150, 200, 100)},
        MoveCase{"NoSnapToTheLauncherWithoutVerticalOverlap",
                 RectAt(752 + 6, 212, 200, 100),
                 {kWorkArea, kLauncher},
                 RectAt(752 + 6, 212, 200, 100)},
        MoveCase{"OverlapWithinTheSnapDistanceCounts",
                 RectAt(752 + 6, 210, 200, 100),
                 {kWorkArea, kLauncher},
                 RectAt(752, 201, 200, 100)},
        MoveCase{
            "TopToTheLauncherBottom", RectAt(286, 204, 451, 381), {kWorkArea, kLauncher}, RectAt(286, 201, 451, 381)},
        MoveCase{"TheNearerOfTwoTargetsWins",
                 RectAt(500, 400, 100, 100),
                 {kWorkArea, RectAt(300, 380, 194, 200), RectAt(603, 380, 100, 200)},
                 RectAt(503, 400, 100, 100)},
        MoveCase{"ATieGoesToTheEarlierTarget",
                 RectAt(500, 400, 100, 100),
                 {kWorkArea, RectAt(300, 380, 195, 200), RectAt(605, 380, 100, 200)},
                 RectAt(495, 400, 100, 100)}),
    [](const auto& p) { return std::string(p.param.name); });

TEST(MoveSnap, AfterASnapTheWindowFollowsThePointerAgain) {
  DragState state;
  const SnapTargets targets{kWorkArea};
  // Grabbed at (50, 20) inside the window; the pointer moves left step by step.
  Rect r = MoveSnap(RectAt(14, 300, 200, 100), {64, 320}, targets, state);
  EXPECT_EQ(r.left, 14);
  r = MoveSnap(RectAt(8, 300, 200, 100), {58, 320}, targets, state);
  EXPECT_EQ(r.left, 0);
  EXPECT_TRUE(state.snapped_x);
  // Each step puts the window back under the pointer by the grab offset first: it stays snapped
  // while within reach and leaves once the pointer has carried it farther.
  r = MoveSnap(RectAt(6, 300, 200, 100), {56, 320}, targets, state);
  EXPECT_EQ(r.left, 0);
  r = MoveSnap(RectAt(12, 300, 200, 100), {70, 320}, targets, state);
  EXPECT_EQ(r.left, 20);
  EXPECT_FALSE(state.snapped_x);
}

TEST(SizeSnap, TheMovingEdgesSnapAndTheOthersStay) {
  const SnapTargets targets{kWorkArea, kLauncher};
  // Dragging the right edge (2) to within 5 pixels of the launcher's left edge.
  EXPECT_EQ(SizeSnap({100, 100, 266, 250}, 2, targets), (Rect{100, 100, 271, 250}));
  // Dragging the top-left corner (4): the left edge to the work area, the top to the launcher's bottom.
  EXPECT_EQ(SizeSnap({6, 204, 300, 500}, 4, targets), (Rect{0, 201, 300, 500}));
  // Against the work area both edges are allowed: the left edge to its right edge.
  EXPECT_EQ(SizeSnap({1020, 300, 1200, 400}, 1, {kWorkArea}), (Rect{1024, 300, 1200, 400}));
}

TEST(Docked, BelowOverlappingOnePixelAboveAndBeside) {
  const Rect m = kLauncher;
  EXPECT_TRUE(IsDockedTo(m, RectAt(286, 200, 451, 381)));   // below, one pixel into its bottom edge
  EXPECT_FALSE(IsDockedTo(m, RectAt(286, 201, 451, 381)));  // just touching it is not docked
  EXPECT_TRUE(IsDockedTo(m, RectAt(286, 0, 451, 80)));      // above
  EXPECT_TRUE(IsDockedTo(m, RectAt(100, 500, 171, 50)));    // to the left
  EXPECT_TRUE(IsDockedTo(m, RectAt(752, 500, 100, 50)));    // to the right
  EXPECT_EQ(FollowMain(m, m.Offset(10, -5), RectAt(286, 200, 451, 381)), RectAt(296, 195, 451, 381));
}

}  // namespace
}  // namespace kx
