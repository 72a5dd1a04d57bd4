#pragma once
// frmITools: the Internet and Email Tools window, with its chrome.

#include "ui/chrome/tool_window.h"

namespace kx {

class IToolsWindow : public ToolWindow {
 public:
  explicit IToolsWindow(WindowContext& context);
};

}  // namespace kx
