#include "ui/connection/connection_tools_window.h"

#include "ui/chrome/tool_window_look.h"
#include "ui/chrome/window_table.h"

namespace kx {

ConnectionToolsWindow::ConnectionToolsWindow(WindowContext& context)
    : ToolWindow(context, "frmConnectionTools", "Connection Tools", ConnectionToolsChrome()) {
  AddToolTitle(form_, "Connection Tools");
  chrome_.AddClosePair(kToolClosePlace, kToolClose);
}

}  // namespace kx
