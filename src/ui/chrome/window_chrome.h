#pragma once
// The chrome rules applied to one form from its row of the window table: picture-button pairs
// (resting at 2k, hover at 2k + 1, clicks on the hover picture), lit caption labels, the close
// pair, the title-bar drag and the opening animation with its region. The window's logic calls in
// from its event handlers.

#include <functional>
#include <string>

#include "ui/chrome/chrome_description.h"
#include "ui/chrome/expand_animation.h"
#include "ui/forms/form.h"

namespace kx {

// The pair k of a picture of the button array (`imgButton(2k)` resting, `imgButton(2k + 1)` lit),
// or -1 for any other control.
inline int PairOf(const Control& control) {
  return control.Name() == "imgButton" && control.Index() >= 0 ? control.Index() / 2 : -1;
}
// The lit picture of pair k: the one that takes the clicks.
inline bool IsHoverPicture(const Control& control, int pair) {
  return control.Is("imgButton", 2 * pair + 1);
}

class WindowChrome {
 public:
  WindowChrome(Form& form, ChromeDescription description);

  const ChromeDescription& Description() const { return description_; }

  // Pairs that a window leaves out of the hover rules (by system).
  std::function<bool(int pair)> left_out;
  // Pairs that do not light up under the pointer for now (while an action runs); unlike the ones
  // left out, the background still puts them out.
  std::function<bool(int pair)> dormant;
  // The pair whose hover picture lights up for a pointer over pair k (the Account Creator's
  // "Show less" takes the place of "Show more" while extended).
  std::function<int(int pair)> lit_instead;

  // Adds the close pair at the images the description names: 24 x 24 pixels, tooltip "Close",
  // `picture` resting and `picture` + ".hover" lit.
  void AddClosePair(Point at, const std::string& picture);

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

  // The opening animation from the window's current size, flags cleared.
  void StartExpand();
  // Runs the animation on: from the window's current size when it was off, from where it is when
  // it runs already (the Account Creator switches modes while it may).
  void RunExpand();
  bool IsExpandTimer(const Timer& timer) const { return expand_ != nullptr && &timer == expand_; }
  bool Expanding() const { return expand_ != nullptr && expand_->Enabled(); }
  // One tick of `tmExpand`, growing the window and applying its region.
  void ExpandTick();
  void StopExpand();
  void ApplyRegion();
  // The window's own growth rule (Animation::kOwnRule); it must outlive the chrome's use of it.
  void SetExpandRule(ExpandRule* rule) { rule_ = rule; }

 private:
  bool PairLeftOut(int pair) const { return left_out && left_out(pair); }
  bool IsClosePair(int pair) const { return description_.close_image >= 0 && pair == description_.close_image / 2; }
  int PairCount() const;
  void Light(int label_pair, Colour colour);

  Form& form_;
  ChromeDescription description_;
  Control* lit_stand_in_ = nullptr;  // a hover picture lit through `lit_instead`
  Timer* expand_ = nullptr;
  ExpandState state_;
  TwipsSize size_;  // the window's size while the animation runs
  ExpandRule* rule_ = nullptr;
};

}  // namespace kx
