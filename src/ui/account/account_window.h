#pragma once
// frmAccount: the Account Creator window, with its chrome: the button strip `pic` with "Show more"
// (pair 0/1) and "Show less" (pair 6/7, in its place while extended) and the close pair 4/5.

#include "ui/chrome/tool_window.h"

namespace kx {

class AccountWindow : public ToolWindow {
 public:
  explicit AccountWindow(WindowContext& context);
  void Click(Control& control) override;
};

}  // namespace kx
