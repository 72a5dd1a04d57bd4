#pragma once
// The Account Creator's growth, in place of the chrome's standard one: the window sits collapsed
// (down to its button strip `pic`), "Show more" grows it to the extended height with the strip at
// the bottom, and "Show less" shrinks it back, the strip returning when the shrinking ends. Both
// move 200 twips per tick.

#include "ui/chrome/expand_animation.h"
#include "ui/chrome/tool_window_look.h"
#include "ui/chrome/window_chrome.h"
#include "ui/forms/form.h"

namespace kx {

// Pixels: the strip's resting place (its height is its picture's, kAccountStripHeight).
inline constexpr int kAccountStripTop = 172;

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

// One tick. `finished` when both dimensions are done (the flags are then back to false);
// `collapse_ended` on the tick that ends a collapse (the strip then goes back up).
TwipsSize AccountExpandTick(AccountExpandState& state, const AccountExpandGoal& goal, TwipsSize size, bool& finished,
                            bool& collapse_ended);

class AccountExpand final : public ExpandRule {
 public:
  // The form holds the strip `pic`; the chrome runs the timer and applies the sizes.
  AccountExpand(Form& form, WindowChrome& chrome);

  bool Extended() const { return state_.extended; }
  bool Collapsing() const { return state_.collapsing; }
  // "Show more": extended mode, strip to the bottom of the extended window, animation on.
  void ShowMore();
  // "Show less": collapsing mode, animation on; the strip returns when the collapse ends.
  void ShowLess();
  // Back to the collapsed mode with the strip in its resting place, as the window loads.
  void Reset();

  TwipsSize Step(TwipsSize size, bool& finished) override;
  void StepApplied() override;

 private:
  void MoveStripTo(int top_pixels);
  int StripHeight() const;

  Form& form_;
  WindowChrome& chrome_;
  AccountExpandState state_;
  bool collapse_ended_ = false;
};

}  // namespace kx
