#pragma once
// frmMacro: the Utilities window. Three side buttons, each bringing forward its panel: Quick Fix,
// Ping Tool and Speed Test. The lit Quick Fix and Speed Test pictures also start their work.

#include "ui/chrome/tool_window.h"
#include "ui/utilities/ping_tool.h"
#include "ui/utilities/quick_fix.h"

namespace kx {

class UtilitiesWindow : public ToolWindow {
 public:
  // Side button k (pictures 2k and 2k + 1, caption `lblButtons(k)`) brings panel `frmMacro(k)`.
  static constexpr int kQuickFixPair = 0;
  static constexpr int kPingPair = 1;
  static constexpr int kSpeedTestPair = 2;
  static constexpr int kPanels = 3;

  explicit UtilitiesWindow(WindowContext& context);

  PingTool& Ping() { return ping_; }
  QuickFix& Fix() { return quick_fix_; }
  // The panel in front (0 to 2).
  int ShownPanel() const;

  void Change(Control& control) override;
  void GotFocus(Control& control) override;

 protected:
  void OnLoad() override;
  void OnUnload() override;
  void OnClick(Control& control) override;

 private:
  Frame& Panel(int k) const { return form_.Get<Frame>("frmMacro", k); }
  void ShowPanel(int k);

  PingTool ping_;
  QuickFix quick_fix_;
};

}  // namespace kx
