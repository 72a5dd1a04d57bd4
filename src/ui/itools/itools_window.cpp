#include "ui/itools/itools_window.h"

#include "ui/chrome/tool_window_look.h"
#include "ui/chrome/window_table.h"

namespace kx {

IToolsWindow::IToolsWindow(WindowContext& context)
    : ToolWindow(context, "frmITools", "Internet and Email Tools", InternetToolsChrome()) {
  AddToolTitle(form_, "Internet && Email Tools");  // "&&" shows one ampersand
  chrome_.AddClosePair(kToolClosePlace, kToolClose);
}

}  // namespace kx
