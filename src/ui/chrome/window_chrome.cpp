/*
 * Applies one form's chrome description at run time. It finds picture-button pairs by the name
 * "imgButton" and an index (resting 2k, lit 2k + 1) and swaps their visibility and caption colours
 * as the pointer moves. It also turns left presses into window drags and routes clicks on the
 * close pair. The pairs are counted from the form's controls on every call, so buttons added after
 * construction count. The opening animation keeps its size in twips in size_; StartExpand or
 * RunExpand starts it and each "tmExpand" tick advances it until the step reports it finished.
 */
#include "ui/chrome/window_chrome.h"

#include <algorithm>

#include "ui/chrome/regions.h"

namespace kx {

WindowChrome::WindowChrome(Form& form, ChromeDescription description)
    : form_(form), description_(std::move(description)) {
  // The timer exists only when the description animates; otherwise expand_ stays null and the
  // start, stop and timer checks do nothing.
  if (description_.animation != Animation::kNone) expand_ = &form_.AddTimer("tmExpand", kExpandIntervalMs);
}

void WindowChrome::AddClosePair(Point at, const std::string& picture) {
  for (int i = 0; i < 2; ++i) {
    // The pair uses images close_image and close_image + 1; every close index in the table is
    // even, so close_image / 2 names its pair (14 gives pair 7). Both pictures start hidden when
    // close_shown_at_load is false.
    auto& image = form_.Add<Image>("imgButton", description_.close_image + i);
    image.Move(at.x, at.y, 24, 24);
    image.SetPicture(i == 0 ? picture : picture + ".hover");
    image.SetToolTip("Close");
    image.SetVisible(i == 0 && description_.close_shown_at_load);
  }
}

int WindowChrome::PairCount() const {
  int pairs = 0;
  for (const auto& c : form_.Controls()) {
    // The count is one past the highest pair found, so gaps still count: images 0, 1 and 14 give 8
    // pairs.
    if (c->Name() == "imgButton") pairs = std::max(pairs, c->Index() / 2 + 1);
  }
  return pairs;
}

void WindowChrome::Light(int label_pair, Colour colour) {
  // Pairs at or past lit_label_pairs keep their caption colour; with 7, only pairs 0 to 6 light. A
  // missing label or a control of another kind is skipped.
  if (label_pair >= description_.lit_label_pairs) return;
  if (auto* label = dynamic_cast<Label*>(form_.Find("lblButtons", label_pair))) label->SetForeColour(colour);
}

void WindowChrome::SetUpButtons() {
  for (int k = 0; k < PairCount(); ++k) {
    // A close pair hidden at load stays as AddClosePair left it, both pictures hidden.
    if (PairLeftOut(k) || (IsClosePair(k) && !description_.close_shown_at_load)) continue;
    if (Control* resting = form_.Find("imgButton", 2 * k)) resting->SetVisible(true);
    if (Control* hover = form_.Find("imgButton", 2 * k + 1)) hover->SetVisible(false);
    // The label in front lies over both pictures, so PointerOver meets the label and maps it to
    // the resting picture.
    if (Control* label = form_.Find("lblButtons", k)) label->ZOrderFront();
  }
}

int WindowChrome::PointerOver(const Control* over) {
  // A null control or a frame is the background: every pair goes out, dormant ones included.
  if (over == nullptr || over->Kind() == ControlKind::kFrame) {
    ResetHover();
    return -1;
  }
  // A caption label lies in front of its pair: pointing at it is pointing at the resting picture.
  if (over->Name() == "lblButtons") {
    over = form_.Find("imgButton", 2 * over->Index());
    // A label whose resting picture is hidden lights nothing, so moving onto the caption of a lit
    // button keeps it lit.
    if (over == nullptr || !over->Visible()) return -1;
  }
  // Odd indices are hover pictures: a pointer over a lit button changes nothing.
  if (over->Name() != "imgButton" || over->Index() % 2 != 0) return -1;
  const int pair = over->Index() / 2;
  // Left-out and dormant pairs leave the current lighting as it is.
  if (PairLeftOut(pair) || (dormant && dormant(pair))) return -1;
  const int shown = lit_instead ? lit_instead(pair) : pair;
  // One button lights at a time: a pointer that jumps from one to the next without crossing the
  // background between them puts the first out.
  ResetHover();
  form_.Get<Image>("imgButton", 2 * pair).SetVisible(false);
  if (Control* hover = form_.Find("imgButton", 2 * shown + 1)) {
    hover->SetVisible(true);
    // A stand-in may belong to a pair left out of the reset: remember to put it out.
    if (shown != pair) lit_stand_in_ = hover;
  }
  // The caption of the pair under the pointer lights, not that of the pair whose picture replaced
  // it.
  Light(pair, kButtonLabelLit);
  return pair;
}

void WindowChrome::ResetHover() {
  for (int k = 0; k < PairCount(); ++k) {
    if (PairLeftOut(k)) continue;
    if (Control* resting = form_.Find("imgButton", 2 * k)) resting->SetVisible(true);
    if (Control* hover = form_.Find("imgButton", 2 * k + 1)) hover->SetVisible(false);
    Light(k, kButtonLabelResting);
  }
  if (lit_stand_in_ != nullptr) lit_stand_in_->SetVisible(false);
  lit_stand_in_ = nullptr;
}

bool WindowChrome::Press(const Control* over, int button) {
  if (!description_.drag || button != kLeftButton) return false;
  // A null control is the background; any other control must match a drag_labels entry by name and
  // index, such as lbl(0).
  bool forwards = over == nullptr;
  for (const auto& [name, index] : description_.drag_labels)
    forwards = forwards || (over != nullptr && over->Is(name, index));
  if (!forwards) return false;
  form_.DragWithPointer();
  return true;
}

bool WindowChrome::Click(const Control& control) {
  // A negative close_image means the window has no close pair.
  if (description_.close_image < 0 || control.Name() != "imgButton") return false;
  if (control.Index() == description_.close_image) return true;  // the resting picture does nothing
  if (control.Index() != description_.close_image + 1) return false;
  // Hiding keeps the form loaded; any other effect unloads it.
  if (description_.close_effect == CloseEffect::kHide) {
    form_.Hide();
  } else {
    form_.Unload();
  }
  return true;
}

void WindowChrome::StartExpand() {
  // Clearing the state restarts the standard step from the beginning.
  state_ = ExpandState{};
  RunExpand();
}

void WindowChrome::StopExpand() {
  if (expand_ != nullptr) expand_->SetEnabled(false);
}

void WindowChrome::ApplyRegion() {
  switch (description_.region) {
    case RegionStyle::kRoundCorners: ApplyRoundRegion(form_, kCornerEllipse, kCornerEllipse); break;
    case RegionStyle::kBottomRoundCorners: ApplyBottomRoundRegion(form_, kCornerEllipse, kCornerEllipse); break;
    case RegionStyle::kRectangle: break;
  }
}

void WindowChrome::RunExpand() {
  if (expand_ == nullptr) return;
  // While the timer already runs, size_ is kept, so a restart goes on from the animation's exact
  // size. At 15 twips per pixel, 481 pixels is 7215 twips.
  if (!expand_->Enabled()) {
    // The size is kept in twips while the animation runs: through whole pixels every tick it
    // would lose the part of a step that is not a whole pixel.
    const ScreenInfo screen = form_.App().Screen();
    size_ = {PixelsToTwips(form_.Width(), screen.twips_per_pixel_x),
             PixelsToTwips(form_.Height(), screen.twips_per_pixel_y)};
  }
  expand_->SetEnabled(true);
}

void WindowChrome::ExpandTick() {
  const ScreenInfo screen = form_.App().Screen();
  const int tx = screen.twips_per_pixel_x;
  const int ty = screen.twips_per_pixel_y;
  bool finished = false;
  // A window's own rule replaces the standard step entirely, and its goal is then the rule's
  // rather than the description's target.
  if (rule_ != nullptr) {
    size_ = rule_->Step(size_, finished);
  } else {
    // The pixel target is turned into twips on each tick; a 121-pixel height at 15 twips per pixel
    // is 1815 twips. The grow flags say which sides move.
    const ExpandGoal goal{PixelsToTwips(description_.target.width, tx), PixelsToTwips(description_.target.height, ty),
                          description_.grow_width, description_.grow_height};
    size_ = kx::ExpandTick(state_, goal, size_, finished);
  }
  form_.Resize(TwipsToPixels(size_.width, tx), TwipsToPixels(size_.height, ty));
  // The region is redone after every resize, so the rounded corners follow the new size.
  ApplyRegion();
  if (rule_ != nullptr) rule_->StepApplied();
  // The last step's size is applied before the timer stops.
  if (finished) StopExpand();
}

}  // namespace kx
