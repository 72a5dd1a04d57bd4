#pragma once
// The Connection Tools window as a customer reaches it: the launcher's first button, on the
// headless backend, with the console tools of a recorded system and that system's version.

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "support/window_harness.h"
#include "ui/connection/connection_tools_window.h"
#include "ui/launcher/launcher.h"

namespace kx::test {

inline const OsVersion kWin98{4, 10, 2222, kPlatformWin32Windows, " A "};
inline const OsVersion kWinMe{4, 90, 3000, kPlatformWin32Windows, ""};
inline const OsVersion kWin2000{5, 0, 2195, kPlatformWin32Nt, "Service Pack 4"};
inline const OsVersion kXp{5, 1, 2600, kPlatformWin32Nt, "Service Pack 3"};
inline const OsVersion kWin10{10, 0, 19045, kPlatformWin32Nt, ""};

// The version of the system a recorded scenario belongs to.
inline OsVersion VersionOf(const std::string& scenario) {
  if (scenario.rfind("win98", 0) == 0) return kWin98;
  if (scenario.rfind("winme", 0) == 0) return kWinMe;
  if (scenario.rfind("win2000", 0) == 0) return kWin2000;
  if (scenario.rfind("win10", 0) == 0 || scenario.rfind("win11", 0) == 0) return kWin10;
  return kXp;
}

// The bytes of a dotted address, as the host look-up gives them.
inline std::string AddressBytes(int a, int b, int c, int d) {
  return {static_cast<char>(a), static_cast<char>(b), static_cast<char>(c), static_cast<char>(d)};
}

// One window on its own services; a table of systems makes one of these a case.
struct ConnectionSetup {
  WindowHarness h;
  std::unique_ptr<Launcher> launcher;

  ConnectionSetup() {
    h.values.ini_path = "C:\\TEMP\\0123456789ABCDEF0123456789ABCDEF.ini";
    h.values.heading_prefix = "Larkspur";
    h.files.WriteAll(h.values.ini_path, "[Kestrix Branding]\r\n");
    h.host_addresses.hosts["PC-1"] = {AddressBytes(192, 168, 1, 101)};
  }

  // The window on a recorded system, grown to its size.
  ConnectionToolsWindow& Open(const std::string& scenario) {
    h.os.version = VersionOf(scenario);
    h.UseRecordedSystem(scenario);
    launcher = std::make_unique<Launcher>(h.context);
    launcher->GetForm().Show();
    h.ui.Click(launcher->GetForm().Get<Image>("imgButton", 0));
    for (int i = 0; i < 100 && F().GetTimer("tmExpand").Enabled(); ++i) h.ui.Wait(std::chrono::milliseconds(20));
    return W();
  }
  ConnectionToolsWindow& W() {
    return static_cast<ConnectionToolsWindow&>(*launcher->Tool(ToolKind::kConnectionTools));
  }
  Form& F() { return W().GetForm(); }
  Label& ButtonLabel(ConnectionAction action) { return F().Get<Label>("lblButtons", static_cast<int>(action)); }
  Image& Picture(int index) { return F().Get<Image>("imgButton", index); }
  HtmlView& View() { return F().Get<HtmlView>("dht"); }

  void Click(ConnectionAction action) { h.ui.Click(ButtonLabel(action)); }
  // Lets the ticks come until the running action has ended; the number of ticks it took.
  int Finish() {
    int ticks = 0;
    while (W().Busy() && ticks < 200) {
      h.ui.Wait(std::chrono::milliseconds(500));
      ++ticks;
    }
    return ticks;
  }
  // Starts an action and lets it run to its end.
  void RunAction(ConnectionAction action) {
    Click(action);
    Finish();
  }

  // The log's rows as the customer would read them out, without their times; "" for a spacer.
  std::vector<std::string> Rows() {
    std::vector<std::string> rows;
    const std::string text = W().Log().Log().PlainText();
    for (std::size_t start = 0; start < text.size();) {
      const std::size_t end = text.find("\r\n", start);
      const std::string line = text.substr(start, end - start);
      const std::size_t tab = line.find('\t');
      rows.push_back(tab == std::string::npos ? line : line.substr(tab + 1));
      start = end + 2;
    }
    return rows;
  }
  const std::vector<std::string>& Commands() { return h.recorded_tools.commands(); }
};

struct ConnectionFixture : ::testing::Test, ConnectionSetup {};

}  // namespace kx::test
