#pragma once
// frmConnectionTools: the window a provider's help desk walks a customer through on the telephone.
// Seven actions down its left side, by system; their progress in the window's activity log. One
// timed action runs at a time (a click meanwhile is dropped, without a word); the others run to
// their end inside the click. The Utilities' quick fix drives a window of this kind that is
// loaded but never shown, through FlushDns and ResetOrReinstallTcpIp.

#include <array>
#include <memory>

#include "ui/chrome/log_view.h"
#include "ui/chrome/tool_window.h"
#include "ui/connection/connection_action.h"
#include "ui/connection/static_dns_servers.h"

namespace kx {

// The actions, in the order of the buttons: action k is pair k and `lblButtons(k)`.
enum class ConnectionAction {
  kConnectionTest,
  kReleaseRenew,
  kSpecifyDns,
  kSetDhcp,
  kFlushDns,
  kResetTcpIp,  // a timed reset on Windows 2000, a confirmed reinstall elsewhere
  kNetDiagnostics,
};
inline constexpr int kConnectionActionCount = 7;

class ConnectionToolsWindow final : public ToolWindow {
 public:
  explicit ConnectionToolsWindow(WindowContext& context);
  ~ConnectionToolsWindow() override;

  // Runs an action as its button would: nothing while a timed action runs.
  void Run(ConnectionAction action);
  void FlushDns() { Run(ConnectionAction::kFlushDns); }
  void ResetOrReinstallTcpIp() { Run(ConnectionAction::kResetTcpIp); }

  bool Busy() const { return busy_; }
  LogView& Log() { return *log_; }

 protected:
  void OnLoad() override;
  void OnUnload() override;
  void OnClick(Control& control) override;
  void OnTick(Timer& timer) override;
  void KeyDown(Control* control, int& key, int shift) override;
  void MenuCommand(Control& control, int item) override;

 private:
  // Whether the system shows the pair's picture (the labels follow their own rules).
  bool PictureShown(int pair) const;
  void StartTimed(int action);
  std::optional<DnsServerPair> AskDnsServers();
  // After a confirmed reinstall: the launcher unloads (and the tool windows with it) and the
  // program ends, from the loop, once this click has returned.
  void EndProgram();

  bool nt5_or_later_;
  bool windows_2000_;
  bool xp_;
  std::unique_ptr<LogView> log_;
  std::unique_ptr<ActionServices> services_;
  std::array<std::unique_ptr<TimedAction>, kConnectionActionCount> timed_;
  bool busy_ = false;
};

}  // namespace kx
