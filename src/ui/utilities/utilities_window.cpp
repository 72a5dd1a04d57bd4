#include "ui/utilities/utilities_window.h"

#include "ui/chrome/tool_window_look.h"
#include "ui/chrome/window_table.h"
#include "ui/utilities/speed_test.h"

namespace kx {
namespace {

constexpr Colour kPanelColour = 0x00E0C5C5;
constexpr Rect kPanelPlace{112, 40, 112 + 321, 40 + 329};

struct SideButton {
  const char* caption;
  const char* lit_tooltip;      // on the lit picture
  const char* resting_tooltip;  // on the caption and the resting picture
  const char* heading;          // of the panel
};

const SideButton kSideButtons[UtilitiesWindow::kPanels] = {
    {"Quick Fix", "Perform 3 Tasks with one click",
     "Attempts Connecting to your ISP's server to test your internet connection.", "Quick Fix"},
    {"Ping Tool", "Built in Ping Tool", "Releases and Renews IP addresses for DHCP Enabled network adapters.",
     "Quick Ping Tool"},
    {"Speed Test", "Test Your connection speed",
     "Allows you to specify what DNS servers your system will use.  Your ISP will provide this information.",
     "Speed Test"},
};

Frame& AddPanel(Form& form, int k) {
  auto& panel = form.Add<Frame>("frmMacro", k);
  panel.SetBounds(kPanelPlace);
  panel.SetBackColour(kPanelColour);
  panel.SetBorder(false);
  panel.SetVisible(k == 0);
  return panel;
}

// A line of the Quick Fix panel, shown once its task has run.
Label& AddTaskLabel(Form& form, Frame& panel, const char* name, const std::string& text, Rect bounds) {
  auto& label = AddPanelLabel(form, panel, name, kNoIndex, text, bounds, {"Arial", 9, true});
  label.SetVisible(false);
  return label;
}

// The title, the side buttons, the close pair and the Quick Fix panel; answers the Ping Tool's
// panel, which the ping tool fills.
Frame& AddDesign(Form& form, WindowChrome& chrome) {
  AddToolTitle(form, "Utilities");
  for (int k = 0; k < UtilitiesWindow::kPanels; ++k) {
    const SideButton& b = kSideButtons[k];
    AddSideButton(form, k, b.caption, b.resting_tooltip);
    form.Get<Image>("imgButton", 2 * k + 1).SetToolTip(b.lit_tooltip);
  }
  chrome.AddClosePair(kToolClosePlace, kToolClose);
  Frame& quick_fix = AddPanel(form, UtilitiesWindow::kQuickFixPair);
  AddPanelHeading(form, quick_fix, UtilitiesWindow::kQuickFixPair,
                  kSideButtons[UtilitiesWindow::kQuickFixPair].heading);
  auto& cache = AddTaskLabel(form, quick_fix, "lblCache", "Cache is being Cleared.", RectAt(24, 72, 272, 20));
  cache.SetFont({"Arial", 12, true});
  cache.SetForeColour(0x000000FF);
  cache.SetAlign(Alignment::kCentre);
  AddTaskLabel(form, quick_fix, "lblMacro1", "Internet Cache cleared", RectAt(32, 144, 260, 18));
  AddTaskLabel(form, quick_fix, "lblMacro2", "DNS Flushed", RectAt(32, 176, 260, 18));
  AddTaskLabel(form, quick_fix, "lblMacro3", "TCP/IP Reset", RectAt(32, 208, 260, 18));
  return AddPanel(form, UtilitiesWindow::kPingPair);
}

}  // namespace

UtilitiesWindow::UtilitiesWindow(WindowContext& context)
    : ToolWindow(context, "frmMacro", "Form1", UtilitiesChrome()),
      ping_(form_, AddDesign(form_, chrome_), context),
      quick_fix_(form_, context) {
  // The page runs in the user's own browser: the panel holds only its heading.
  Frame& speed_test = AddPanel(form_, kSpeedTestPair);
  AddPanelHeading(form_, speed_test, kSpeedTestPair, kSideButtons[kSpeedTestPair].heading);
}

int UtilitiesWindow::ShownPanel() const {
  for (int k = 0; k < kPanels; ++k) {
    if (Panel(k).Visible()) return k;
  }
  return -1;
}

void UtilitiesWindow::OnLoad() {
  ping_.OpenSocketService();
}

void UtilitiesWindow::OnUnload() {
  ping_.CloseSocketService();
  quick_fix_.Unload();
}

void UtilitiesWindow::ShowPanel(int k) {
  for (int other = 0; other < kPanels; ++other) {
    if (other != k) Panel(other).SetVisible(false);
  }
  for (const char* label : {"lblMacro1", "lblMacro2", "lblMacro3"}) form_.Get<Label>(label).SetVisible(false);
  Panel(k).SetBounds(kPanelPlace);
  Panel(k).SetVisible(true);
}

void UtilitiesWindow::OnClick(Control& control) {
  if (ping_.Click(control)) return;
  // A caption lies over the whole of its button: a click on it is a click on the lit picture.
  int index = -1;
  if (control.Name() == "lblButtons") index = 2 * control.Index() + 1;
  if (control.Name() == "imgButton") index = control.Index();
  if (index < 0 || index >= 2 * kPanels) return;
  ShowPanel(index / 2);
  if (index == 2 * kQuickFixPair + 1) quick_fix_.Run();
  if (index == 2 * kSpeedTestPair + 1) OpenSpeedTest(context_.shell);
}

void UtilitiesWindow::Change(Control& control) {
  ping_.Change(control);
}

void UtilitiesWindow::GotFocus(Control& control) {
  ping_.GotFocus(control);
}

}  // namespace kx
