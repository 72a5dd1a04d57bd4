#pragma once
// frmConnectionTools: the Connection Tools window, with its chrome.

#include "ui/chrome/tool_window.h"

namespace kx {

class ConnectionToolsWindow : public ToolWindow {
 public:
  explicit ConnectionToolsWindow(WindowContext& context);
};

}  // namespace kx
