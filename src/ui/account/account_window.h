#pragma once
// frmAccount: the Account Creator window, with its chrome: the button strip `pic` with "Show more"
// and "Show less" (in its place while extended), and the close pair of the window table.

#include "ui/account/account_expand.h"
#include "ui/chrome/tool_window.h"

namespace kx {

class AccountWindow : public ToolWindow {
 public:
  // Picture pairs: `imgButton(2k)` resting, `imgButton(2k + 1)` lit.
  static constexpr int kShowMorePair = 0;
  static constexpr int kCreateAccountPair = 1;  // behind the "Create Account" label
  static constexpr int kShowLessPair = 3;       // shown only through "Show more", while extended

  explicit AccountWindow(WindowContext& context);

  const AccountExpand& Expand() const { return expand_; }

 protected:
  void OnClick(Control& control) override;

 private:
  AccountExpand expand_;
};

}  // namespace kx
