#pragma once
// The opening animation of the tool windows, one tick of `tmExpand` at a time, in twips: each
// growing dimension gains 200 twips per tick until it reaches or passes its target, and is
// clamped to the target on the following tick. The Account Creator's variant grows and shrinks
// its height between a collapsed and an extended size.

namespace kx {

inline constexpr int kExpandIntervalMs = 20;
inline constexpr int kExpandStepTwips = 200;
inline constexpr int kCornerEllipse = 25;  // pixels, both ways

struct ExpandState {
  bool width_done = false;   // WidthDone
  bool height_done = false;  // HeightDone
};

struct TwipsSize {
  int width = 0;
  int height = 0;
};

struct ExpandGoal {
  int width = 0;   // W, twips
  int height = 0;  // H, twips
  bool grow_width = false;
  bool grow_height = false;
};

// One tick: returns the new size; `finished` is set when every growing dimension is done (the
// flags are then back to false and the timer is to stop).
TwipsSize ExpandTick(ExpandState& state, const ExpandGoal& goal, TwipsSize size, bool& finished);

struct AccountExpandState {
  bool width_done = false;
  bool height_done = false;
  bool extended = false;    // "Show more" mode
  bool collapsing = false;  // from "Show less" until the shrinking ends
};

struct AccountExpandGoal {
  int width = 0;             // W, twips
  int extended_height = 0;   // twips
  int collapsed_height = 0;  // twips
};

// One tick of the Account Creator's variant. `finished` as above; `collapse_ended` is set on the
// tick that ends a collapse (the caller then moves the button strip back up).
TwipsSize AccountExpandTick(AccountExpandState& state, const AccountExpandGoal& goal, TwipsSize size, bool& finished,
                            bool& collapse_ended);

}  // namespace kx
