// The system-services seams on Windows, for real under Wine. The recorded console tools lie beside
// this program (see CMakeLists), so "ipconfig.exe", "netsh.exe" and "ping.exe" are theirs; nothing
// here sends a packet.

#include <windows.h>

#include <gtest/gtest.h>

#include <cstdint>

#include "platform/runner_helpers_win.h"
#include "platform/win32/event_loop_win.h"
#include "platform/win32/console_text_win.h"
#include "platform/win32/system_platform_win.h"
#include "platform/win32/win32_platform.h"
#include "platform/win_test_support.h"
#include "support/recorded_console.h"
#include "system/console_commands.h"
#include "system/console_output.h"
#include "system/network_facts.h"

namespace kx {
namespace {

using test::HelperCommand;
using test::InProgramCodePage;
using test::ScopedEnvironment;
using test::ThisProgramFolder;

// The recorded tools beside this program, as the system's own tools.
Win32ProcessRunner RecordedTools() {
  return Win32ProcessRunner(ThisProgramFolder());
}

TEST(Win32ProcessRunner, OutputLongerThanOneReadComesWholeAndInOrder) {
  std::string expected;
  for (int i = 0; i < 40; ++i) expected += "line " + std::to_string(i) + " of the long output\r\n";
  EXPECT_EQ(Win32ProcessRunner().Run(HelperCommand("long")).output, expected);
}

TEST(Win32ProcessRunner, AToolWritingOnlyToStandardErrorIsHeardWithItsExitCode) {
  const ConsoleRun run = Win32ProcessRunner().Run(HelperCommand("stderr"));
  EXPECT_TRUE(run.started);
  EXPECT_EQ(run.output, "only on standard error\r\n");
  EXPECT_EQ(run.exit_code, 1u);
}

TEST(Win32ProcessRunner, AProgramThatCannotStartIsNotMistakenForOneThatPrintedNothing) {
  Win32ProcessRunner runner;
  for (const char* line : {"kx-no-such-tool.exe /all", "C:\\kx-nowhere\\ipconfig.exe", "", "sub\\netsh.exe"}) {
    const ConsoleRun run = runner.Run(line);
    EXPECT_FALSE(run.started) << line;
    EXPECT_EQ(run.output, "") << line;
  }
  EXPECT_FALSE(Win32ProcessRunner("").Run("ipconfig.exe").started);
  const ConsoleRun quiet = runner.Run(HelperCommand("quiet"));
  EXPECT_TRUE(quiet.started);
  EXPECT_EQ(quiet.output, "");
}

TEST(Win32ProcessRunner, WaitsForABackgroundChildThatHoldsTheOutput) {
  EXPECT_EQ(Win32ProcessRunner().Run(HelperCommand("background")).output, "early\r\nlate\r\n");
}

TEST(Win32ProcessRunner, TheToolsAreTheToolFoldersOwn) {
  const ScopedEnvironment scenario(recorded::kScenarioVariable, "win2000");
  Win32ProcessRunner runner = RecordedTools();
  EXPECT_EQ(runner.Run("ipconfig.exe").output, recorded::Recording("win2000/ipconfig"));
  EXPECT_EQ(runner.Run("ipconfig.exe /flushdns").output, recorded::Recording("win2000/flushdns"));
  EXPECT_EQ(runner.Run("netsh.exe interface reset all").output, "");
}

// The program runs elevated: a "netsh.exe" planted beside it or in the current folder must never
// be the one that runs. Here the recorded tools stand in for planted ones; the system's folder has
// Wine's own tools, which print their own texts.
TEST(Win32ProcessRunner, PlantedToolsBesideTheProgramOrInTheCurrentFolderAreNeverRun) {
  const ScopedEnvironment scenario(recorded::kScenarioVariable, "xp");
  char old_folder[MAX_PATH] = {};
  GetCurrentDirectoryA(MAX_PATH, old_folder);
  SetCurrentDirectoryA(ThisProgramFolder().c_str());
  const ConsoleRun ipconfig = Win32ProcessRunner().Run("ipconfig.exe");
  const ConsoleRun netsh = Win32ProcessRunner().Run("netsh.exe int show int");
  SetCurrentDirectoryA(old_folder);
  EXPECT_TRUE(ipconfig.started);
  EXPECT_NE(ipconfig.output, recorded::Recording("xp/ipconfig").value());
  EXPECT_TRUE(netsh.started);
  EXPECT_NE(netsh.output, RecordedTools().Run("netsh.exe int show int").output);
  EXPECT_EQ(Win32ProcessRunner().ToolFolder(), Win32ProcessRunner::SystemFolder());
}

// Only the pipe's write end goes to the tool: not our other inheritable handles (a socket, a file),
// which a tool left running (the diagnostics window) would otherwise hold.
TEST(Win32ProcessRunner, TheToolInheritsOnlyItsOutput) {
  SECURITY_ATTRIBUTES inheritable{sizeof inheritable, nullptr, TRUE};
  HANDLE event = CreateEventA(&inheritable, TRUE, FALSE, nullptr);
  ASSERT_NE(event, nullptr);
  const std::string probe = HelperCommand("handle") + " " + std::to_string(reinterpret_cast<std::uintptr_t>(event));
  EXPECT_EQ(Win32ProcessRunner().Run(probe).output, "not inherited");
  // The probe itself sees a handle that plain inheritance passes on.
  EXPECT_EQ(test::RunInheritingEverything(probe), "inherited");
  CloseHandle(event);
}

TEST(RecordedTools, GatewayAndPingThroughTheRealRunner) {
  Win32EventLoop loop;
  Win32ProcessRunner tools = RecordedTools();
  ConsoleRunner runner(loop, tools);
  {
    const ScopedEnvironment scenario(recorded::kScenarioVariable, "xp-two-adapters");
    EXPECT_EQ(GetDefaultGateway(runner), "10.64.12.7");
  }
  {
    const ScopedEnvironment scenario(recorded::kScenarioVariable, "xp-lossy");
    EXPECT_EQ(PingReplyPercent(runner, "192.168.1.1"), 50);
    EXPECT_EQ(PingReplyPercent(runner, "www.larkspur.example"), 25);
    EXPECT_EQ(PingReplyPercent(runner, "nosuch.invalid"), 0);
  }
  {
    const ScopedEnvironment scenario(recorded::kScenarioVariable, "xp-on-standard-error");
    EXPECT_EQ(GetDefaultGateway(runner), "192.168.1.1");
  }
  {
    const ScopedEnvironment scenario(recorded::kScenarioVariable, "xp-german");
    EXPECT_EQ(GetDefaultGateway(runner), "");
    EXPECT_EQ(PingReplyPercent(runner, "192.168.178.1"), 0);
  }
}

// The tools print in the console's code page. Names outside ASCII must come back in the program's
// own code page, or netsh no longer knows them when they are handed back.
TEST(RecordedTools, InterfaceNamesOutsideAsciiSurviveTheRoundTrip) {
  const ScopedEnvironment scenario(recorded::kScenarioVariable, "xp-accented");
  Win32EventLoop loop;
  Win32ProcessRunner tools = RecordedTools();
  ConsoleRunner runner(loop, tools);
  const std::vector<std::string> names = DedicatedInterfacesOf(runner.RunConsoleCommand(kShowInterfacesCommand));
  ASSERT_EQ(names, (std::vector<std::string>{InProgramCodePage("Réseau local"),
                                             InProgramCodePage("Connexion réseau sans fil")}));
  for (const std::string& name : names) {
    EXPECT_TRUE(NetshDnsSucceeded(runner.RunConsoleCommand(SetStaticDnsCommand(name, "10.0.0.1").value()))) << name;
    EXPECT_TRUE(NetshDnsSucceeded(runner.RunConsoleCommand(AddDnsCommand(name, "10.0.0.2").value()))) << name;
    EXPECT_TRUE(NetshAddressDhcpSucceeded(runner.RunConsoleCommand(SetAddressDhcpCommand(name)))) << name;
  }
  // The console's bytes taken for the program's code page, as they would be without the mend: the
  // name is unknown to netsh.
  if (GetOEMCP() != GetACP()) {
    const std::string garbled = test::Narrowed(test::Widened("Réseau local", CP_UTF8), GetOEMCP());
    EXPECT_FALSE(NetshDnsSucceeded(runner.RunConsoleCommand(SetStaticDnsCommand(garbled, "10.0.0.1").value())));
  }
}

TEST(ConsoleTextDecoder, ConsoleBytesBecomeProgramText) {
  ConsoleTextDecoder western(850, 1252);
  EXPECT_EQ(western.Feed("R\x82seau local"), "R\xE9seau local");
  ConsoleTextDecoder us(437, 1252);
  EXPECT_EQ(us.Feed("Connexion r\x82seau"), "Connexion r\xE9seau");
  ConsoleTextDecoder same(1252, 1252);
  EXPECT_EQ(same.Feed("\xE9t\xE9"), "\xE9t\xE9");
}

TEST(ConsoleTextDecoder, ACharacterSplitBetweenReadsIsHeldBack) {
  // Shift-JIS "日本" is 93 FA 96 7B; each character's two bytes arrive in different reads.
  ConsoleTextDecoder japanese(932, CP_UTF8);
  std::string text = japanese.Feed("A\x93");
  EXPECT_EQ(text, "A");
  text += japanese.Feed("\xFA\x96");
  text += japanese.Feed("\x7B");
  text += japanese.Finish();
  EXPECT_EQ(text, "A\xE6\x97\xA5\xE6\x9C\xAC");

  // A trail byte that looks like a lead byte is not taken for one: 83 5C is one character.
  ConsoleTextDecoder trail(932, CP_UTF8);
  EXPECT_EQ(trail.Feed("\x83\x5C") + trail.Finish(), "\xE3\x82\xBD");

  ConsoleTextDecoder utf8(CP_UTF8, 1252);
  EXPECT_EQ(utf8.Feed("R\xC3"), "R");
  EXPECT_EQ(utf8.Feed("\xA9seau"), "\xE9seau");
  EXPECT_EQ(utf8.Feed("\xE2\x82"), "");
  EXPECT_FALSE(utf8.Finish().empty());  // an unfinished character is not lost silently
}

TEST(NetworkParameters, ReadsTheDnsServerList) {
  const DnsServerListing listing = Win32NetworkParameters().DnsServers();
  EXPECT_EQ(listing.size_query_result, kNetworkBufferOverflow);
  EXPECT_EQ(listing.read_result, kNetworkSuccess);
  ASSERT_FALSE(listing.entries.empty());
  std::vector<std::string> servers;
  EXPECT_TRUE(GetDnsServers(Win32NetworkParameters(), servers));
  EXPECT_LE(servers.size(), 2u);
  EXPECT_EQ(servers[0], listing.entries[0]);
  for (const std::string& server : servers) EXPECT_LE(server.size(), 15u);
}

TEST(NetworkAdaptersSource, ListsTheAdaptersByTheirNames) {
  const std::vector<NetworkAdapter> adapters = Win32NetworkAdapters().List();
  ASSERT_FALSE(adapters.empty());
  for (const NetworkAdapter& adapter : adapters) {
    EXPECT_FALSE(adapter.friendly_name.empty());
    for (const std::string& gateway : adapter.gateways) EXPECT_TRUE(IsDottedQuad(gateway)) << gateway;
  }
}

TEST(ComputerNameSource, GivesTheSystemsName) {
  char expected[MAX_COMPUTERNAME_LENGTH + 1] = {};
  DWORD size = sizeof expected;
  ASSERT_TRUE(GetComputerNameA(expected, &size));
  EXPECT_EQ(GetComputerNameText(Win32ComputerName()), expected);
  EXPECT_FALSE(std::string(expected).empty());
}

// Sets the shutdown privilege of this process's token on or off through the API directly; answers
// whether it is on afterwards.
class ShutdownPrivilegeProbe {
 public:
  ShutdownPrivilegeProbe() {
    OpenProcessToken(GetCurrentProcess(), TOKEN_ADJUST_PRIVILEGES | TOKEN_QUERY, &token_);
    LookupPrivilegeValueA(nullptr, "SeShutdownPrivilege", &shutdown_);
  }
  ShutdownPrivilegeProbe(const ShutdownPrivilegeProbe&) = delete;
  ShutdownPrivilegeProbe& operator=(const ShutdownPrivilegeProbe&) = delete;
  ~ShutdownPrivilegeProbe() {
    if (token_ != nullptr) CloseHandle(token_);
  }
  void Disable() {
    TOKEN_PRIVILEGES off{};
    off.PrivilegeCount = 1;
    off.Privileges[0].Luid = shutdown_;
    off.Privileges[0].Attributes = 0;
    AdjustTokenPrivileges(token_, FALSE, &off, 0, nullptr, nullptr);
  }
  bool Enabled() const {
    PRIVILEGE_SET check{};
    check.PrivilegeCount = 1;
    check.Control = PRIVILEGE_SET_ALL_NECESSARY;
    check.Privilege[0].Luid = shutdown_;
    BOOL enabled = FALSE;
    return PrivilegeCheck(token_, &check, &enabled) && enabled;
  }

 private:
  HANDLE token_ = nullptr;
  LUID shutdown_{};
};

TEST(Shutdown, ThePrivilegeIsEnabledInTheProcessToken) {
  // Only the privilege half: the restart itself is never asked for in a test.
  ShutdownPrivilegeProbe probe;
  probe.Disable();
  ASSERT_FALSE(probe.Enabled());
  EXPECT_TRUE(Win32SystemShutdown().EnableShutdownPrivilege());
  EXPECT_TRUE(probe.Enabled());
}

// The system's version as Wine reports it to a program it is told to treat as an older Windows.
class OsNameUnderVersion : public ::testing::Test {
 protected:
  std::string OsNameAs(const char* wine_version) {
    char temp[MAX_PATH] = {};
    GetTempPathA(MAX_PATH, temp);
    const std::string probe_name = "kx-os-probe-" + std::to_string(GetCurrentProcessId()) + ".exe";
    const std::string probe = std::string(temp) + probe_name;
    if (!CopyFileA(test::ThisProgramPath().c_str(), probe.c_str(), FALSE)) return "(no probe)";
    const std::string key = "Software\\Wine\\AppDefaults\\" + probe_name;
    HKEY app = nullptr;
    std::string name;
    if (RegCreateKeyExA(HKEY_CURRENT_USER, key.c_str(), 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &app, nullptr) ==
        ERROR_SUCCESS) {
      RegSetValueExA(app, "Version", 0, REG_SZ, reinterpret_cast<const BYTE*>(wine_version),
                     static_cast<DWORD>(strlen(wine_version) + 1));
      RegCloseKey(app);
      name = Win32ProcessRunner().Run("\"" + probe + "\" " + test::kHelperSwitch + " osname").output;
      RegDeleteKeyA(HKEY_CURRENT_USER, key.c_str());
    }
    DeleteFileA(probe.c_str());
    return name;
  }
};

TEST_F(OsNameUnderVersion, ReadsTheRealVersionQuery) {
  EXPECT_EQ(OsNameAs("winxp"), "Microsoft Windows XP Build 2600");
  EXPECT_EQ(OsNameAs("win2k"), "Microsoft Windows 2000");
  EXPECT_EQ(OsNameAs("win10"), "");
}

}  // namespace
}  // namespace kx
