#pragma once
// The Utilities' quick fix: the browser cache cleared, the DNS cache flushed and TCP/IP reset (or
// reinstalled) with one click. It does not repeat the other windows' work: it drives an Internet
// and Email Tools window and a Connection Tools window that it loads for itself and never shows,
// so their rows go to logs nobody sees and their own rules (the busy Windows 2000 reset, the
// reinstall question) hold. The panel's labels say only which tasks were run.

#include <memory>

#include "ui/chrome/window_context.h"
#include "ui/forms/form.h"

namespace kx {

class ConnectionToolsWindow;
class IToolsWindow;

class QuickFix {
 public:
  // `panel_owner` holds the labels `lblCache` and `lblMacro1` to `lblMacro3`.
  QuickFix(Form& panel_owner, WindowContext& context);
  ~QuickFix();
  QuickFix(const QuickFix&) = delete;
  QuickFix& operator=(const QuickFix&) = delete;

  // The three tasks, in order; 95, 98 and ME stop after the cache. A click that arrives while the
  // cache is being cleared (the clearing lets clicks through) is ignored.
  void Run();
  // Unloads the windows loaded for the quick fix; they go with the launcher, like the tool windows.
  void Unload();

  // Null until the first quick fix loads them.
  IToolsWindow* CacheWindow() const { return cache_window_.get(); }
  ConnectionToolsWindow* RepairWindow() const { return repair_window_.get(); }

 private:
  IToolsWindow& LoadedCacheWindow();
  ConnectionToolsWindow& LoadedRepairWindow();
  void ShowLabel(const char* name, bool shown);

  Form& form_;
  WindowContext& context_;
  std::unique_ptr<IToolsWindow> cache_window_;
  std::unique_ptr<ConnectionToolsWindow> repair_window_;
  bool running_ = false;
};

}  // namespace kx
