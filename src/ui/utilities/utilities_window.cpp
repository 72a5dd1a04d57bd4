#include "ui/utilities/utilities_window.h"

#include "ui/chrome/tool_window_look.h"
#include "ui/chrome/window_table.h"

namespace kx {

UtilitiesWindow::UtilitiesWindow(WindowContext& context) : ToolWindow(context, "frmMacro", "Form1", UtilitiesChrome()) {
  AddToolTitle(form_, "Utilities");
  chrome_.AddClosePair(kToolClosePlace, kToolClose);
}

}  // namespace kx
