/*
 * Checks the verdict functions that judge a console tool's run from its text, its exit code and
 * whether it started at all. Each command is run against recorded machines in several languages.
 * Run builds a fresh recorded runner per call, and ExpectVerdicts applies one verdict function to
 * a list of scenario, command and expected-result cases, naming any case that fails. The commands
 * are built with the program's own command builders, so the recordings are matched against the
 * command text the program produces.
 */
#include "system/tool_verdicts.h"

#include <gtest/gtest.h>

#include "support/recorded_console.h"
#include "system/console_commands.h"

namespace kx {
namespace {

// One run of a recorded machine's tool: its text, its exit code, or no start at all.
ConsoleRun Run(const char* scenario, const std::string& command) {
  // A fresh runner per call means no command log carries over between cases.
  return recorded::RecordedConsoleRunner(scenario).Run(command);
}

struct VerdictCase {
  const char* scenario;
  std::string command;
  bool verdict;
};

// Takes a plain function pointer, so each verdict under test must be a free function taking a
// const ConsoleRun.
void ExpectVerdicts(bool (*verdict)(const ConsoleRun&), std::initializer_list<VerdictCase> cases) {
  for (const auto& c : cases)
    EXPECT_EQ(verdict(Run(c.scenario, c.command)), c.verdict) << c.scenario << ": " << c.command;
}

// Built with true for every scenario except Windows 98, whose cases build their commands with
// false.
const std::string kRelease = ReleaseCommand(true);
const std::string kRenew = RenewCommand(true);

// A run fails when it never started, when it exits non-zero, or when its English text says it
// failed. Successful localized runs pass, and their disconnected forms are caught as failures too.
TEST(ToolVerdicts, ReleaseAndRenewFailOnTheWordOrANonZeroExit) {
  ExpectVerdicts(ReleaseOrRenewFailed, {
                                           {"xp", kRelease, false},
                                           {"xp", kRenew, false},
                                           {"win10", kRelease, false},
                                           {"win98", ReleaseCommand(false), false},
                                           {"xp-disconnected", kRelease, true},
                                           {"win10-disconnected", kRenew, true},
                                           {"win98-renew-failure", RenewCommand(false), true},
                                           // English words that do not say "failed", but an exit code that does.
                                           {"xp-renew-timeout", kRenew, true},
                                           {"xp-german", kRelease, false},
                                           {"win10-german", kRenew, false},
                                           {"xp-french", kRelease, false},
                                           {"win10-french", kRelease, false},
                                           {"xp-spanish", kRenew, false},
                                           {"win10-spanish", kRelease, false},
                                           {"xp-german-disconnected", kRelease, true},
                                           {"win10-german-disconnected", kRelease, true},
                                           {"xp-french-disconnected", kRelease, true},
                                           {"win10-french-disconnected", kRenew, true},
                                           {"xp-spanish-disconnected", kRelease, true},
                                           {"win10-spanish-disconnected", kRelease, true},
                                       });
  EXPECT_TRUE(ReleaseOrRenewFailed(ConsoleRun{}));  // a tool that could not start
}

// A run succeeds on the English flush notice, or on non-English text with exit code 0. English
// text without the notice fails even with exit 0, as on Windows 98. The German failure recording
// also fails.
TEST(ToolVerdicts, FlushSucceedsOnTheEnglishNoticeOrAForeignTextWithACleanExit) {
  ExpectVerdicts(FlushSucceeded,
                 {
                     {"xp", kFlushDnsCommand, true},
                     {"win2000", kFlushDnsCommand, true},
                     {"win10", kFlushDnsCommand, true},
                     {"xp-flush-failure", kFlushDnsCommand, false},
                     // Windows 98 has no resolver cache: its ipconfig prints its usage, in English, and exits 0.
                     {"win98", kFlushDnsCommand, false},
                     {"xp-german", kFlushDnsCommand, true},
                     {"win10-german", kFlushDnsCommand, true},
                     {"xp-french", kFlushDnsCommand, true},
                     {"win10-french", kFlushDnsCommand, true},
                     {"xp-spanish", kFlushDnsCommand, true},
                     {"win10-spanish", kFlushDnsCommand, true},
                     {"xp-german-flush-failure", kFlushDnsCommand, false},
                 });
  // A tool that printed nothing has not said it flushed, whatever its exit code.
  EXPECT_FALSE(FlushSucceeded(ConsoleRun{true, "\r\n", 0}));
  // A tool that never started fails, even though the exit code field is 0.
  EXPECT_FALSE(FlushSucceeded(ConsoleRun{false, "", 0}));
}

// Both netsh verdicts accept an OK notice in the tool's language, no output at all, or a clean
// exit. An unknown interface name, a server that is already listed, or one that could not be
// validated fails.
TEST(ToolVerdicts, NetshSettingsSucceedOnOkSilenceOrACleanExit) {
  const auto set_dns = [](const char* name) { return SetStaticDnsCommand(name, "10.0.0.1").value(); };
  const auto add_dns = [](const char* name) { return AddDnsCommand(name, "10.0.0.2").value(); };
  ExpectVerdicts(DnsSettingSucceeded, {
                                          {"xp", set_dns("Local Area Connection"), true},
                                          {"win10", add_dns("Ethernet"), true},  // silence
                                          {"xp", set_dns("Nowhere"), false},
                                          {"xp-dns-already-listed", add_dns("Local Area Connection"), false},
                                          {"win10-dns-not-validated", set_dns("Ethernet"), false},
                                          {"xp-german", set_dns("LAN-Verbindung"), true},  // "OK."
                                          {"xp-french", add_dns("Connexion au réseau local"), true},
                                          {"xp-spanish", set_dns("Conexión de área local"), true},  // "Aceptar."
                                          {"win10-german", set_dns("Ethernet"), true},
                                          {"xp-german", set_dns("Nowhere"), false},
                                          {"xp-spanish", SetDnsDhcpCommand("Nowhere"), false},
                                      });
  // Setting DHCP on an adapter that already uses it counts as success, while an unknown interface
  // fails in every language.
  ExpectVerdicts(AddressDhcpSucceeded, {
                                           {"xp", SetAddressDhcpCommand("Local Area Connection"), true},
                                           {"xp-already-dhcp", SetAddressDhcpCommand("Local Area Connection"), true},
                                           {"xp", SetAddressDhcpCommand("Nowhere"), false},
                                           {"xp-german", SetAddressDhcpCommand("LAN-Verbindung"), true},
                                           {"xp-spanish", SetAddressDhcpCommand("Conexión de área local"), true},
                                           {"win10-french", SetAddressDhcpCommand("Ethernet"), true},
                                           {"xp-french", SetAddressDhcpCommand("Nowhere"), false},
                                       });
  EXPECT_FALSE(DnsSettingSucceeded(ConsoleRun{}));
  EXPECT_FALSE(AddressDhcpSucceeded(ConsoleRun{}));
}

// A reset passes only when the tool started and printed nothing. A refused reset on Windows 2000
// fails.
TEST(ToolVerdicts, ResetsStillSucceedOnlyOnSilence) {
  ExpectVerdicts(ResetSucceeded, {
                                     {"win2000", kResetInterfacesCommand, true},
                                     {"win2000", kResetRoutingCommand, true},
                                     {"win2000-reset-refused", kResetInterfacesCommand, false},
                                 });
  // A notice printed with a clean exit is still not the silence a reset gives.
  EXPECT_FALSE(ResetSucceeded(ConsoleRun{true, "Ok.\r\n", 0}));
  EXPECT_FALSE(ResetSucceeded(ConsoleRun{}));
}

}  // namespace
}  // namespace kx
