#include "ui/chrome/window_chrome.h"

#include <algorithm>

#include "ui/chrome/regions.h"
#include "ui/chrome/window_table.h"

namespace kx {

WindowChrome::WindowChrome(Form& form, ChromeDescription spec) : form_(form), spec_(std::move(spec)) {
  if (spec_.animation != Animation::kNone) expand_ = &form_.AddTimer("tmExpand", kExpandIntervalMs);
}

int WindowChrome::PairCount() const {
  int pairs = 0;
  for (const auto& c : form_.Controls()) {
    if (c->Name() == "imgButton") pairs = std::max(pairs, c->Index() / 2 + 1);
  }
  return pairs;
}

void WindowChrome::Light(int label_pair, Colour colour) {
  if (label_pair >= spec_.lit_label_pairs) return;
  if (auto* label = dynamic_cast<Label*>(form_.Find("lblButtons", label_pair))) label->SetForeColour(colour);
}

void WindowChrome::SetUpButtons() {
  for (int k = 0; k < PairCount(); ++k) {
    const auto& only = spec_.pairs_set_up_at_load;
    if (!only.empty() && std::find(only.begin(), only.end(), k) == only.end()) continue;
    if (PairLeftOut(k)) continue;
    if (Control* resting = form_.Find("imgButton", 2 * k)) resting->SetVisible(true);
    if (Control* hover = form_.Find("imgButton", 2 * k + 1)) hover->SetVisible(false);
    if (Control* label = form_.Find("lblButtons", k)) label->ZOrderFront();
  }
}

int WindowChrome::PointerOver(const Control* over) {
  if (over == nullptr || over->Kind() == ControlKind::kFrame) {
    ResetHover();
    return -1;
  }
  // A caption label lies in front of its pair: pointing at it is pointing at the resting picture.
  if (over->Name() == "lblButtons") {
    over = form_.Find("imgButton", 2 * over->Index());
    if (over == nullptr || !over->Visible()) return -1;
  }
  if (over->Name() != "imgButton" || over->Index() % 2 != 0) return -1;
  const int pair = over->Index() / 2;
  if (PairLeftOut(pair)) return -1;
  const int shown = lit_instead ? lit_instead(pair) : pair;
  form_.Get<Image>("imgButton", 2 * pair).SetVisible(false);
  if (Control* hover = form_.Find("imgButton", 2 * shown + 1)) {
    hover->SetVisible(true);
    // A stand-in may belong to a pair left out of the reset: remember to put it out.
    if (shown != pair) lit_stand_in_ = hover;
  }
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
  if (!spec_.drag || button != kLeftButton) return false;
  bool forwards = over == nullptr;
  for (const auto& [name, index] : spec_.drag_labels) forwards = forwards || (over != nullptr && over->Is(name, index));
  if (!forwards) return false;
  form_.DragWithPointer();
  return true;
}

bool WindowChrome::Click(const Control& control) {
  if (spec_.close_image < 0 || control.Name() != "imgButton") return false;
  if (control.Index() == spec_.close_image) return true;  // the resting picture does nothing
  if (control.Index() != spec_.close_image + 1) return false;
  if (spec_.close_effect == CloseEffect::kHide) {
    form_.Hide();
  } else {
    form_.Unload();
  }
  return true;
}

void WindowChrome::StartExpand() {
  if (expand_ == nullptr) return;
  state_ = ExpandState{};
  account_.width_done = account_.height_done = false;
  expand_->SetEnabled(true);
}

void WindowChrome::StopExpand() {
  if (expand_ != nullptr) expand_->SetEnabled(false);
}

void WindowChrome::ApplyRegion() {
  switch (spec_.region) {
    case RegionStyle::kRoundCorners: ApplyRoundRegion(form_, kCornerEllipse, kCornerEllipse); break;
    case RegionStyle::kBottomRoundCorners: ApplyBottomRoundRegion(form_, kCornerEllipse, kCornerEllipse); break;
    case RegionStyle::kRectangle: break;
  }
}

void WindowChrome::MoveStripTo(int top_pixels) {
  if (Control* strip = form_.Find("pic")) strip->Move(strip->Bounds().left, top_pixels);
}

void WindowChrome::ExpandTick() {
  const ScreenInfo screen = form_.App().Screen();
  const int tx = screen.twips_per_pixel_x;
  const int ty = screen.twips_per_pixel_y;
  const TwipsSize now{PixelsToTwips(form_.Width(), tx), PixelsToTwips(form_.Height(), ty)};
  bool finished = false;
  TwipsSize next;
  if (spec_.animation == Animation::kAccountCreator) {
    const int strip_height = form_.Find("pic") != nullptr ? form_.Find("pic")->Bounds().Height() : kAccountStripHeight;
    const AccountExpandGoal goal{PixelsToTwips(spec_.target.width, tx), PixelsToTwips(spec_.target.height, ty),
                                 PixelsToTwips(kAccountStripTop + strip_height, ty)};
    bool collapse_ended = false;
    next = AccountExpandTick(account_, goal, now, finished, collapse_ended);
    form_.Resize(TwipsToPixels(next.width, tx), TwipsToPixels(next.height, ty));
    ApplyRegion();
    if (collapse_ended) MoveStripTo(kAccountStripTop);
  } else {
    const ExpandGoal goal{PixelsToTwips(spec_.target.width, tx), PixelsToTwips(spec_.target.height, ty),
                          spec_.grow_width, spec_.grow_height};
    next = kx::ExpandTick(state_, goal, now, finished);
    form_.Resize(TwipsToPixels(next.width, tx), TwipsToPixels(next.height, ty));
    ApplyRegion();
  }
  if (finished) StopExpand();
}

void WindowChrome::ShowMore() {
  account_.extended = true;
  // A collapse cut short must not pull the strip back up once the window is extended again.
  account_.collapsing = false;
  ResetHover();
  if (Control* strip = form_.Find("pic")) MoveStripTo(spec_.target.height - strip->Bounds().Height());
  if (expand_ != nullptr) expand_->SetEnabled(true);
}

void WindowChrome::ShowLess() {
  account_.extended = false;
  account_.collapsing = true;
  ResetHover();
  if (expand_ != nullptr) expand_->SetEnabled(true);
}

}  // namespace kx
