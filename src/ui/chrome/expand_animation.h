#pragma once
// The opening animation of the tool windows, one tick of `tmExpand` at a time, in twips: each
// growing dimension gains 200 twips per tick until it reaches or passes its target, and is
// clamped to the target on the following tick. A window with a rule of its own (the Account
// Creator) gives the chrome an ExpandRule instead.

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

// `value` one step nearer `target`: below it, 200 twips more; at or past it, clamped to it and
// `done` set (once).
void GrowStep(int& value, int target, bool& done);

// A window's own growth rule, in place of the standard one. The chrome keeps the timer and the
// size in twips, and applies each size and the region.
class ExpandRule {
 public:
  virtual ~ExpandRule() = default;
  // The size after one tick from `size`; sets `finished` when the animation is over.
  virtual TwipsSize Step(TwipsSize size, bool& finished) = 0;
  // Runs once the tick's size and region are applied.
  virtual void StepApplied() {}
};

}  // namespace kx
