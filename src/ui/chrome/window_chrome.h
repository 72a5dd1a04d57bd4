#pragma once
// The chrome rules applied to one form from its row of the window table: picture-button pairs
// (resting at 2k, hover at 2k + 1, clicks on the hover picture), lit caption labels, the close
// pair, the title-bar drag and the opening animation with its region. The window's logic calls in
// from its event handlers.

#include <functional>

#include "ui/chrome/chrome_description.h"
#include "ui/chrome/expand_animation.h"
#include "ui/forms/form.h"

namespace kx {

class WindowChrome {
 public:
  WindowChrome(Form& form, ChromeDescription spec);

  const ChromeDescription& Spec() const { return spec_; }

  // Pairs that a window leaves out of the hover rules (by system, or while an action runs).
  std::function<bool(int pair)> left_out;
  // The pair whose hover picture lights up for a pointer over pair k (the Account Creator's
  // "Show less" takes the place of "Show more" while extended).
  std::function<int(int pair)> lit_instead;

  // Button set-up at load: each caption label in front, resting picture shown, hover hidden.
  void SetUpButtons();
  // Pointer over a control or the background (null or a frame). Returns the pair that lit up, or
  // -1 when the pointer is over the background or an excluded or hover picture.
  int PointerOver(const Control* over);
  // Every resting picture shown, every hover picture hidden, labels in their resting colour.
  void ResetHover();
  // A mouse press: a left press on the background or a forwarding label drags the window (and
  // returns true when the drag is over).
  bool Press(const Control* over, int button);
  // A click on the close pair's hover picture hides or unloads the window; its resting picture
  // does nothing. Returns true when the click was the close pair's.
  bool Click(const Control& control);

  // The opening animation.
  void StartExpand();
  bool IsExpandTimer(const Timer& timer) const { return expand_ != nullptr && &timer == expand_; }
  // One tick of `tmExpand`, growing the window and applying its region.
  void ExpandTick();
  void StopExpand();
  void ApplyRegion();

  // The Account Creator's modes.
  bool Extended() const { return account_.extended; }
  bool Collapsing() const { return account_.collapsing; }
  // "Show more": extended mode, strip to the bottom of the extended window, timer on.
  void ShowMore();
  // "Show less": collapsing mode, timer on; the strip returns when the collapse ends.
  void ShowLess();

 private:
  bool PairLeftOut(int pair) const { return left_out && left_out(pair); }
  int PairCount() const;
  void Light(int label_pair, Colour colour);
  void MoveStripTo(int top_pixels);

  Form& form_;
  ChromeDescription spec_;
  Control* lit_stand_in_ = nullptr;  // a hover picture lit through `lit_instead`
  Timer* expand_ = nullptr;
  ExpandState state_;
  AccountExpandState account_;
};

}  // namespace kx
