#pragma once
// frmMacro: the Utilities window, with its chrome.

#include "ui/chrome/tool_window.h"

namespace kx {

class UtilitiesWindow : public ToolWindow {
 public:
  explicit UtilitiesWindow(WindowContext& context);
};

}  // namespace kx
