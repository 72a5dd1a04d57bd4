#include "ui/utilities/utilities_window.h"

#include "ui/chrome/tool_window_look.h"
#include "ui/chrome/window_table.h"

namespace kx {

UtilitiesWindow::UtilitiesWindow(WindowContext& context) : ToolWindow(context, "frmMacro", "Form1", UtilitiesChrome()) {
  AddToolTitle(form_, "Utilities");
  AddClosePair(6, kToolClosePlace, kToolClose);
  // Its close pair shows no picture until the pointer first crosses the background.
  form_.Get<Image>("imgButton", 6).SetVisible(false);
}

}  // namespace kx
