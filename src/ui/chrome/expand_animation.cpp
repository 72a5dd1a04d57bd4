/*
 * Advances the opening animation by one tick, stepping each growing dimension through GrowStep and
 * resetting the shared done flags once every growing dimension is finished.
 */
#include "ui/chrome/expand_animation.h"

namespace kx {

void GrowStep(int& value, int target, bool& done) {
  if (value >= target) {
    if (!done) {
      done = true;
      // Example: 2,900 twips with a target of 3,000 reaches 3,100 on one tick, then is clamped
      // back to 3,000 on the next.
      value = target;
    }
  } else {
    value += kExpandStepTwips;
  }
}

TwipsSize ExpandTick(ExpandState& state, const ExpandGoal& goal, TwipsSize size, bool& finished) {
  if (goal.grow_width) GrowStep(size.width, goal.width, state.width_done);
  if (goal.grow_height) GrowStep(size.height, goal.height, state.height_done);
  finished = (!goal.grow_width || state.width_done) && (!goal.grow_height || state.height_done);
  if (finished) state = ExpandState{};
  return size;
}

}  // namespace kx
