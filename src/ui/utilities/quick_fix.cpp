#include "ui/utilities/quick_fix.h"

#include <string>

#include "system/network_facts.h"
#include "ui/connection/connection_tools_window.h"
#include "ui/forms/controls.h"
#include "ui/itools/itools_buttons.h"
#include "ui/itools/itools_window.h"

namespace kx {
namespace {

// Systems without the tools that flush and reset: the cache is all the quick fix does there.
bool IsWindows9x(const std::string& os_name) {
  for (const char* name : {"Windows 98", "Windows 95", "Windows ME"}) {
    if (os_name.find(name) != std::string::npos) return true;
  }
  return false;
}

}  // namespace

QuickFix::QuickFix(Form& panel_owner, WindowContext& context) : form_(panel_owner), context_(context) {}

QuickFix::~QuickFix() = default;

void QuickFix::ShowLabel(const char* name, bool shown) {
  form_.Get<Label>(name).SetVisible(shown);
}

IToolsWindow& QuickFix::LoadedCacheWindow() {
  if (!cache_window_) cache_window_ = std::make_unique<IToolsWindow>(context_);
  if (!cache_window_->GetForm().Loaded()) cache_window_->GetForm().Load();
  return *cache_window_;
}

ConnectionToolsWindow& QuickFix::LoadedRepairWindow() {
  if (!repair_window_) repair_window_ = std::make_unique<ConnectionToolsWindow>(context_);
  if (!repair_window_->GetForm().Loaded()) repair_window_->GetForm().Load();
  return *repair_window_;
}

void QuickFix::Run() {
  if (running_) return;
  running_ = true;
  struct Done {
    bool& running;
    ~Done() { running = false; }
  } done{running_};

  // Quiet from now on, in every window: the labels say the cache was cleared.
  context_.quiet_cache_clear = true;
  ShowLabel("lblCache", true);
  LoadedCacheWindow().RunAction(itools::kClearCache);
  // The clearing lets the loop run: the program may have been ended meanwhile.
  if (context_.app.Ended() || !form_.Loaded()) return;
  ShowLabel("lblMacro1", true);
  ShowLabel("lblCache", false);
  if (IsWindows9x(GetOsName(context_.os))) return;

  // While a Windows 2000 reset of an earlier quick fix still runs, the window ignores both; the
  // labels are shown all the same.
  ConnectionToolsWindow& repairs = LoadedRepairWindow();
  repairs.FlushDns();
  ShowLabel("lblMacro2", true);
  // A confirmed reinstall ends the program from the loop once this click has returned.
  repairs.ResetOrReinstallTcpIp();
  ShowLabel("lblMacro3", true);
}

void QuickFix::Unload() {
  if (repair_window_) repair_window_->GetForm().Unload();
  if (cache_window_) cache_window_->GetForm().Unload();
}

}  // namespace kx
