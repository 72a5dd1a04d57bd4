#include "ui/account/account_window.h"

#include "ui/chrome/tool_window_look.h"
#include "ui/chrome/window_table.h"

namespace kx {

AccountWindow::AccountWindow(WindowContext& context)
    : ToolWindow(context, "frmAccount", "Account Creator", AccountCreatorChrome()) {
  AddToolTitle(form_, "Account Creator");
  auto& strip = form_.Add<Frame>("pic");
  strip.Move(0, kAccountStripTop, kToolWindowWidth, kAccountStripHeight);
  strip.SetBorder(false);
  strip.SetPicture("account.strip");
  // "Show more" and "Show less" share one place at the strip's right end.
  const int pairs[][2] = {{0, 1}, {6, 7}};
  for (const auto& pair : pairs) {
    for (int i : pair) {
      auto& image = form_.Add<Image>("imgButton", i);
      image.SetContainer(&strip);
      image.Move(kToolWindowWidth - 44, 5, 28, 28);
      const bool more = pair[0] == 0;
      image.SetPicture(std::string(more ? "account.more" : "account.less") + (i % 2 == 1 ? ".hover" : ""));
      image.SetToolTip(more ? "Show more" : "Show less");
      image.SetVisible(i == 0);
    }
  }
  AddClosePair(4, kToolClosePlace, kToolClose);
  // Pair 6/7 shows only through pair 0/1 while extended.
  chrome_.left_out = [](int pair) { return pair == 3; };
  chrome_.lit_instead = [this](int pair) { return pair == 0 && chrome_.Extended() ? 3 : pair; };
}

void AccountWindow::Click(Control& control) {
  ToolWindow::Click(control);
  // Either picture of a pair counts: a click can reach the resting one before any pointer move.
  if (control.Is("imgButton", 0) || control.Is("imgButton", 1)) chrome_.ShowMore();
  if (control.Is("imgButton", 6) || control.Is("imgButton", 7)) chrome_.ShowLess();
}

}  // namespace kx
