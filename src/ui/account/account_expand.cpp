/*
 * AccountExpand registers itself as the chrome's expand rule, so the chrome calls Step on each
 * timer tick and StepApplied after it applies the returned size. AccountExpandTick does the
 * arithmetic from the flags in AccountExpandState. ShowMore and ShowLess set the mode and start
 * the chrome's animation, and Reset returns to the state the window loads in. Sizes are worked in
 * twips, while the strip `pic` is placed in pixels.
 */
#include "ui/account/account_expand.h"

namespace kx {

TwipsSize AccountExpandTick(AccountExpandState& state, const AccountExpandGoal& goal, TwipsSize size, bool& finished,
                            bool& collapse_ended) {
  collapse_ended = false;
  // The width jumps to its goal on the first tick of each run; only the height moves step by step.
  if (!state.width_done) {
    state.width_done = true;
    size.width = goal.width;
  }
  if (state.extended) {
    GrowStep(size.height, goal.extended_height, state.height_done);
  } else if (state.collapsing) {
    // A shrink can dip below the goal for one tick: from 1300 twips toward 1000, the ticks give
    // 1100, then 900, then exactly 1000 with height_done set.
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
  // Clearing the done flags lets the next ShowMore or ShowLess run start again from the width;
  // collapse_ended is reported on this one tick only.
  if (finished) {
    state.width_done = state.height_done = false;
    if (state.collapsing) {
      state.collapsing = false;
      collapse_ended = true;
    }
  }
  return size;
}

AccountExpand::AccountExpand(Form& form, WindowChrome& chrome) : form_(form), chrome_(chrome) {
  chrome_.SetExpandRule(this);
}

int AccountExpand::StripHeight() const {
  const Control* strip = form_.Find("pic");
  return strip != nullptr ? strip->Bounds().Height() : kAccountStripHeight;
}

void AccountExpand::MoveStripTo(int top_pixels) {
  if (Control* strip = form_.Find("pic")) strip->Move(strip->Bounds().left, top_pixels);
}

void AccountExpand::ShowMore() {
  state_.extended = true;
  // A collapse cut short must not pull the strip back up once the window is extended again.
  state_.collapsing = false;
  chrome_.ResetHover();
  MoveStripTo(chrome_.Description().target.height - StripHeight());
  chrome_.RunExpand();
}

void AccountExpand::ShowLess() {
  state_.extended = false;
  state_.collapsing = true;
  chrome_.ResetHover();
  chrome_.RunExpand();
}

void AccountExpand::Reset() {
  state_ = {};
  collapse_ended_ = false;
  MoveStripTo(kAccountStripTop);
}

TwipsSize AccountExpand::Step(TwipsSize size, bool& finished) {
  const ScreenInfo screen = form_.App().Screen();
  const Size target = chrome_.Description().target;
  // The collapsed height is the strip's bottom edge (kAccountStripTop plus the strip's height), so
  // the collapsed window ends exactly at the strip.
  const AccountExpandGoal goal{PixelsToTwips(target.width, screen.twips_per_pixel_x),
                               PixelsToTwips(target.height, screen.twips_per_pixel_y),
                               PixelsToTwips(kAccountStripTop + StripHeight(), screen.twips_per_pixel_y)};
  return AccountExpandTick(state_, goal, size, finished, collapse_ended_);
}

void AccountExpand::StepApplied() {
  // This runs after the chrome has applied the size, so the strip moves back up only once the
  // window has finished shrinking.
  if (collapse_ended_) MoveStripTo(kAccountStripTop);
}

}  // namespace kx
