/*
 * Builds the Connection Tools window and dispatches its seven buttons. The constructor lays out
 * the side buttons, the close pair, the log view and one timer per timed action. It hides what the
 * system lacks, then builds the ActionServices that the TimedAction objects share. Run maps a
 * click to an action. A timed action goes through StartTimed, which sets busy_, logs its start
 * words and enables its timer. OnTick then steps the matching TimedAction until Step returns
 * false, which clears busy_. Flush DNS, the reinstall and diagnostics finish inside the click.
 */
#include "ui/connection/connection_tools_window.h"

#include "log/log_page.h"
#include "log/log_rows.h"
#include "startup/system_checks.h"
#include "system/network_facts.h"
#include "ui/chrome/tool_window_look.h"
#include "ui/chrome/window_table.h"
#include "ui/connection/connection_test.h"
#include "ui/connection/dns_dialog.h"
#include "ui/connection/release_renew.h"
#include "ui/connection/repair_actions.h"
#include "ui/connection/reset_tcp_ip.h"
#include "ui/connection/set_dhcp.h"
#include "ui/connection/static_dns_servers.h"

namespace kx {
namespace {

// Every timed action's timer uses this interval, so each Step comes 500 ms after the last.
constexpr int kTimedIntervalMs = 500;

struct Button {
  const char* caption;
  const char* tooltip;  // of the label, and of the pictures where they have one
  bool pictures_have_tooltip;
};

// Indexed by the ConnectionAction value, so entry k must be the button for action k in enum order.
constexpr Button kButtons[kConnectionActionCount] = {
    {"Connection Test", "Attempts Connecting to your ISP's server to test your internet connection.", true},
    {"Release/Renew", "Releases and Renews IP addresses for DHCP Enabled network adapters.", true},
    {"Specify DNS",
     "Allows you to specify what DNS servers your system will use.  Your ISP will provide this information.", true},
    {"Set DHCP", "Sets Windows to use DHCP for networking.  Only use this if asked to by your ISP's Technician.", true},
    {"Flush DNS", "Clears your DNS cache.  Can be useful to resolve DNS related problems.", true},
    {"Reinstall TCP/IP", "Reinstalls TCP/IP on windows.  Only use this if asked to by your ISP's Technician.", false},
    {"Net Diagnostics", "", false},
};

// The timed actions: the words their log entry starts with, and their timer.
struct Timed {
  ConnectionAction action;
  const char* start_words;
  const char* timer;
};

// Only these actions get timers. TimedOf returns null for the rest, and Run then treats them as
// immediate.
constexpr Timed kTimed[] = {
    {ConnectionAction::kConnectionTest, "Connection Test Started", "tmCTest"},
    {ConnectionAction::kReleaseRenew, "DHCP Release and Renew Started", "tmRR"},
    {ConnectionAction::kSpecifyDns, "Performing Specify DNS Operation", "tmDNS"},
    {ConnectionAction::kSetDhcp, "Setting DHCP Started", "tmDHCP"},
    {ConnectionAction::kResetTcpIp, "Resetting TCP/IP", "tmRTCP"},  // Windows 2000 only
};

constexpr int Index(ConnectionAction action) {
  return static_cast<int>(action);
}

// Linear search; null for Flush DNS and Net Diagnostics, which have no entry.
const Timed* TimedOf(ConnectionAction action) {
  for (const Timed& t : kTimed) {
    if (t.action == action) return &t;
  }
  return nullptr;
}

}  // namespace

// Initialisation order matters. The OS flags are used by PictureShown, log_ must exist before
// services_ takes its ActivityLog, and services_ must exist before the actions that keep a
// reference to it.
ConnectionToolsWindow::ConnectionToolsWindow(WindowContext& context)
    : ToolWindow(context, "frmConnectionTools", "Connection Tools", ConnectionToolsChrome()),
      nt5_or_later_(IsNT5OrLater(context.os)),
      windows_2000_(IsWindows2000(context.os)),
      xp_(GetOsName(context.os).find("Windows XP") != std::string::npos) {
  AddToolTitle(form_, "Connection Tools");
  for (int k = 0; k < kConnectionActionCount; ++k) {
    const Button& b = kButtons[k];
    AddSideButton(form_, k, b.caption, b.tooltip);
    if (!b.pictures_have_tooltip) {
      // Pair k owns pictures 2k and 2k+1; both have their tooltips cleared when the table says
      // they have none.
      form_.Get<Image>("imgButton", 2 * k).SetToolTip("");
      form_.Get<Image>("imgButton", 2 * k + 1).SetToolTip("");
    }
  }
  chrome_.AddClosePair(kToolClosePlace, kToolClose);
  auto& view = form_.Add<HtmlView>("dht");
  // The view fills the area right of the side buttons, 118 from the left and 44 from the top. It
  // leaves 6 on the right and 12 at the bottom: 451-118-6 = 327 wide, 381-44-12 = 325 high.
  view.Move(118, 44, kToolWindowWidth - 118 - 6, kToolWindowHeight - 44 - 12);
  // One timer per kTimed entry, named as in the table; StartTimed enables one and OnTick finds it
  // by name.
  for (const Timed& t : kTimed) form_.AddTimer(t.timer, kTimedIntervalMs);

  // The buttons this system has. Set DHCP, Flush DNS and the TCP/IP button need netsh (Windows
  // 2000 and later NT); Windows 2000 resets TCP/IP instead of reinstalling it and has no
  // diagnostics; the diagnostics' picture is Windows XP's alone.
  for (int pair = 0; pair < kConnectionActionCount; ++pair) {
    // Only the first picture of a pair is hidden here; the left_out hook below tells the chrome
    // which pairs to skip.
    if (!PictureShown(pair)) form_.Get<Image>("imgButton", 2 * pair).SetVisible(false);
  }
  if (!nt5_or_later_) {
    for (ConnectionAction a :
         {ConnectionAction::kSetDhcp, ConnectionAction::kFlushDns, ConnectionAction::kResetTcpIp}) {
      form_.Get<Label>("lblButtons", Index(a)).SetVisible(false);
    }
  }
  // On Windows 2000 this button starts the timed reset (see Run), so its label is renamed and its
  // tooltip cleared.
  if (windows_2000_) {
    form_.Get<Label>("lblButtons", Index(ConnectionAction::kNetDiagnostics)).SetVisible(false);
    auto& reset = form_.Get<Label>("lblButtons", Index(ConnectionAction::kResetTcpIp));
    reset.SetText("Reset TCP/IP");
    reset.SetToolTip("");
  }
  // Pairs numbered kConnectionActionCount and above are never left out by this rule.
  chrome_.left_out = [this](int pair) { return pair < kConnectionActionCount && !PictureShown(pair); };
  // While an action runs, the buttons that could start one do not light up.
  chrome_.dormant = [this](int pair) { return busy_ && pair <= Index(ConnectionAction::kResetTcpIp); };

  log_ = std::make_unique<LogView>(context_, view, kConnectionToolsHead, "Connection Tools log");
  services_ = std::make_unique<ActionServices>(
      ActionServices{context_, log_->Log(),
                     NetworkSources{context_.console, context_.network_parameters, context_.network_adapters,
                                    context_.icmp, context_.host_addresses},
                     nt5_or_later_, windows_2000_});
  // Each action's slot is its enum index. The Flush DNS and Net Diagnostics slots stay null, which
  // OnUnload checks.
  timed_[Index(ConnectionAction::kConnectionTest)] = std::make_unique<ConnectionTest>(*services_);
  timed_[Index(ConnectionAction::kReleaseRenew)] = std::make_unique<ReleaseRenew>(*services_);
  // SpecifyDns gets a callback, so the dialog opens from inside its step with this window's form
  // as owner.
  timed_[Index(ConnectionAction::kSpecifyDns)] =
      std::make_unique<SpecifyDns>(*services_, [this] { return AskDnsServers(); });
  timed_[Index(ConnectionAction::kSetDhcp)] = std::make_unique<SetDhcp>(*services_);
  timed_[Index(ConnectionAction::kResetTcpIp)] = std::make_unique<ResetTcpIp>(*services_);
}

ConnectionToolsWindow::~ConnectionToolsWindow() = default;

// Decides only the picture's visibility; the constructor hides labels separately.
bool ConnectionToolsWindow::PictureShown(int pair) const {
  switch (static_cast<ConnectionAction>(pair)) {
    case ConnectionAction::kSetDhcp:
    case ConnectionAction::kFlushDns:
    case ConnectionAction::kResetTcpIp: return nt5_or_later_;
    case ConnectionAction::kNetDiagnostics: return xp_;
    default: return true;
  }
}

void ConnectionToolsWindow::OnLoad() {
  log_->Log().Render();
}

// Stops every timer before resetting the actions, so no tick steps a machine mid-reset. Clearing
// busy_ lets a reloaded window accept clicks again.
void ConnectionToolsWindow::OnUnload() {
  for (const Timed& t : kTimed) form_.GetTimer(t.timer).SetEnabled(false);
  for (auto& action : timed_) {
    if (action) action->Restart();
  }
  busy_ = false;
  log_->Log().ReleaseRows();
}

void ConnectionToolsWindow::OnClick(Control& control) {
  // Either picture of a pair counts, as its label does: a click can reach the resting one before
  // any pointer move has lit the pair.
  int action = -1;
  if (control.Name() == "lblButtons") action = control.Index();
  if (control.Name() == "imgButton") action = PairOf(control);
  // Clicks on anything outside the seven action pairs are ignored.
  if (action >= 0 && action < kConnectionActionCount) Run(static_cast<ConnectionAction>(action));
}

void ConnectionToolsWindow::Run(ConnectionAction action) {
  // A click while a timed action runs is dropped without a message.
  if (busy_) return;
  const Timed* timed = TimedOf(action);
  // Reset TCP/IP is in kTimed but is timed only on Windows 2000; elsewhere it falls through to the
  // confirmed reinstall below.
  if (timed != nullptr && (action != ConnectionAction::kResetTcpIp || windows_2000_)) {
    StartTimed(Index(action));
    return;
  }
  switch (action) {
    case ConnectionAction::kFlushDns: kx::FlushDns(*services_); break;
    case ConnectionAction::kResetTcpIp:
      chrome_.ResetHover();
      // The program ends only if the user confirmed the reinstall; EndProgram defers the ending to
      // the loop.
      if (ReinstallTcpIp(*services_)) EndProgram();
      break;
    case ConnectionAction::kNetDiagnostics:
      chrome_.ResetHover();
      NetDiagnostics(*services_);
      break;
    default: break;
  }
}

void ConnectionToolsWindow::StartTimed(int action) {
  // Only called for indexes found by TimedOf in Run, so the pointer is never null here.
  const Timed& timed = *TimedOf(static_cast<ConnectionAction>(action));
  // A dialog or a message comes next: no button may stay lit behind it.
  if (action == Index(ConnectionAction::kSpecifyDns) || action == Index(ConnectionAction::kResetTcpIp)) {
    chrome_.ResetHover();
  }
  // busy_ is set before the first tick; OnTick clears it when Step returns false.
  busy_ = true;
  ActivityLog& log = log_->Log();
  log.AddSpacer();
  log.AddTimedRow(PlainMessage(timed.start_words));
  log.Render();
  // Restart comes before the timer is enabled, so the first tick runs the action's first step.
  timed_[action]->Restart();
  form_.GetTimer(timed.timer).SetEnabled(true);
}

void ConnectionToolsWindow::OnTick(Timer& timer) {
  for (const Timed& t : kTimed) {
    // Timers are matched to their action by name.
    if (timer.Name() != t.timer) continue;
    if (!timed_[Index(t.action)]->Step()) {
      timer.SetEnabled(false);
      busy_ = false;
    }
    return;
  }
}

// A fresh modal dialog each time, owned by this form. The result is empty when the dialog is
// cancelled or closed without a valid OK.
std::optional<DnsServerPair> ConnectionToolsWindow::AskDnsServers() {
  DnsDialog dialog(context_);
  return dialog.Ask(&form_);
}

void ConnectionToolsWindow::EndProgram() {
  WindowContext& context = context_;
  // Captures the context, not this: unloading the launcher takes the tool windows with it, so the
  // posted task must not touch this window.
  context.app.Loop().Post([&context] {
    if (context.launcher != nullptr) context.launcher->Unload();
    // Skipped if the launcher's unload already ended the application.
    if (!context.app.Ended()) context.app.End();
  });
}

void ConnectionToolsWindow::KeyDown(Control* control, int& key, int shift) {
  // The key is zeroed when the log view handled it, so the form does not handle it again.
  if (control != nullptr && log_->KeyDown(*control, key, shift)) key = 0;
}

void ConnectionToolsWindow::MenuCommand(Control& control, int item) {
  log_->MenuCommand(control, item);
}

}  // namespace kx
