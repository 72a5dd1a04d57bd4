#include "ui/account/account_window.h"

#include "ui/chrome/tool_window_look.h"
#include "ui/chrome/window_table.h"

namespace kx {

AccountWindow::AccountWindow(WindowContext& context)
    : ToolWindow(context, "frmAccount", "Account Creator", AccountCreatorChrome()), expand_(form_, chrome_) {
  AddToolTitle(form_, "Account Creator");
  auto& strip = form_.Add<Frame>("pic");
  strip.Move(0, kAccountStripTop, kToolWindowWidth, kAccountStripHeight);
  strip.SetBorder(false);
  strip.SetPicture(kAccountStrip);
  // "Show more" and "Show less" share one place at the strip's right end.
  for (const int pair : {kShowMorePair, kShowLessPair}) {
    const bool more = pair == kShowMorePair;
    for (int i = 0; i < 2; ++i) {
      auto& image = form_.Add<Image>("imgButton", 2 * pair + i);
      image.SetContainer(&strip);
      image.Move(kToolWindowWidth - 44, 5, 28, 28);
      image.SetPicture(std::string(more ? "account.more" : "account.less") + (i == 1 ? ".hover" : ""));
      image.SetToolTip(more ? "Show more" : "Show less");
      image.SetVisible(more && i == 0);
    }
  }
  chrome_.AddClosePair(kToolClosePlace, kToolClose);
  chrome_.left_out = [](int pair) { return pair == kShowLessPair; };
  chrome_.lit_instead = [this](int pair) { return pair == kShowMorePair && expand_.Extended() ? kShowLessPair : pair; };
}

void AccountWindow::OnClick(Control& control) {
  // Either picture of a pair counts: a click can reach the resting one before any pointer move.
  switch (PairOf(control)) {
    case kShowMorePair: expand_.ShowMore(); break;
    case kShowLessPair: expand_.ShowLess(); break;
    default: break;
  }
}

}  // namespace kx
