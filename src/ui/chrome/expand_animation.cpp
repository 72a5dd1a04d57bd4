#include "ui/chrome/expand_animation.h"

namespace kx {
namespace {

// Grows `value` towards `target`: below it, one step more; at or past it, clamped and done.
void GrowStep(int& value, int target, bool& done) {
  if (value >= target) {
    if (!done) {
      done = true;
      value = target;
    }
  } else {
    value += kExpandStepTwips;
  }
}

}  // namespace

TwipsSize ExpandTick(ExpandState& state, const ExpandGoal& goal, TwipsSize size, bool& finished) {
  if (goal.grow_width) GrowStep(size.width, goal.width, state.width_done);
  if (goal.grow_height) GrowStep(size.height, goal.height, state.height_done);
  finished = (!goal.grow_width || state.width_done) && (!goal.grow_height || state.height_done);
  if (finished) state = ExpandState{};
  return size;
}

TwipsSize AccountExpandTick(AccountExpandState& state, const AccountExpandGoal& goal, TwipsSize size, bool& finished,
                            bool& collapse_ended) {
  collapse_ended = false;
  if (!state.width_done) {
    state.width_done = true;
    size.width = goal.width;
  }
  if (state.extended) {
    GrowStep(size.height, goal.extended_height, state.height_done);
  } else if (state.collapsing) {
    if (size.height > goal.collapsed_height) {
      size.height -= kExpandStepTwips;
    } else {
      size.height = goal.collapsed_height;
      state.height_done = true;
    }
  } else {
    GrowStep(size.height, goal.collapsed_height, state.height_done);
  }
  finished = state.width_done && state.height_done;
  if (finished) {
    state.width_done = state.height_done = false;
    if (state.collapsing) {
      state.collapsing = false;
      collapse_ended = true;
    }
  }
  return size;
}

}  // namespace kx
