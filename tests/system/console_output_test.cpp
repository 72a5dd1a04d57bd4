/*
 * Table-driven tests of the rules that read console tool output; each case names a recorded output
 * or gives a literal one after "=". The literal cases pin edge behaviour the recordings alone
 * would not: whether words match in exact or any case, which of several summary lines counts, and
 * what empty output yields for each rule.
 */
#include "system/console_output.h"

#include <gtest/gtest.h>

#include "system/recorded_text.h"

namespace kx {
namespace {

using test::RecordedText;

// A case is a recording by name, or (with a leading "=") a literal output.
std::string OutputOf(std::string_view source) {
  // A lone "=" gives empty output, the case each table uses for silence.
  if (!source.empty() && source.front() == '=') return std::string(source.substr(1));
  return RecordedText(source);
}

struct TextCase {
  std::string_view output;
  std::string_view expected;
};

// A gateway line that is present but empty, as on the win98 PPP adapter, is passed over for a
// later one. A German recording, a lowercase "gateway" and a line without a colon all yield "".
TEST(ConsoleOutput, DefaultGatewayIsTheFirstNonEmptyGatewayLine) {
  const TextCase cases[] = {
      {"win98/ipconfig", "192.168.0.1"},  // the PPP adapter before it has none
      {"win98/release_all", ""},
      {"win2000/ipconfig", "192.168.0.1"},
      {"win2000/release", ""},
      {"xp/ipconfig", "192.168.1.1"},
      {"xp/ipconfig-two-adapters", "10.64.12.7"},
      {"xp/ipconfig-no-gateway", ""},
      {"xp/ipconfig-disconnected", ""},
      {"win10/ipconfig", "192.168.1.1"},
      // The first address on the gateway line is the one taken, even when it is IPv6.
      {"win10/ipconfig-ipv6-gateway", "fe80::1%12"},
      {"xp-german/ipconfig", ""},
      {"=", ""},
      // The words are matched in their exact case.
      {"=    Default gateway . . . . . . . . . : 10.0.0.1\r\n", ""},
      {"=Default Gateway : 10.0.0.1\n", "10.0.0.1"},
      {"=Default Gateway\r\n", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(FindDefaultGateway(OutputOf(c.output)), c.expected) << c.output;
}

// The literal cases show the share read from the Received count on a line that begins, after
// blanks or a tab, with "Packets:". For example, 3 received gives 75 and 9 of 9 gives 100, while a
// negative count, a missing Received or a "Total Packets:" line gives 0.
TEST(ConsoleOutput, PingShareIsTwentyFivePerAnsweredEcho) {
  const struct {
    std::string_view output;
    int percent;
  } cases[] = {
      {"win98/ping-4of4", 100},
      {"win98/ping-0of4", 0},
      {"win98/ping-unknown", 0},
      {"win2000/ping-4of4", 100},
      {"win2000/ping-2of4", 50},
      {"win2000/ping-unknown", 0},
      {"xp/ping-4of4", 100},
      {"xp/ping-3of4", 75},
      {"xp/ping-2of4", 50},
      {"xp/ping-1of4", 25},
      {"xp/ping-0of4", 0},
      {"xp/ping-unknown", 0},
      // A router's "unreachable" answers (XP) or the local adapter's (10) count as received.
      {"xp/ping-unreachable", 100},
      {"win10/ping-4of4", 100},
      {"win10/ping-ipv6-4of4", 100},
      {"win10/ping-2of4", 50},
      {"win10/ping-0of4", 0},
      {"win10/ping-unreachable", 100},
      {"xp-german/ping-4of4", 0},
      {"=", 0},
      // Indented with a tab, as some builds of ping do.
      {"=Ping statistics for 127.0.0.1\r\n\tPackets: Sent = 4, Received = 3, Lost = 1 (25% loss)\r\n", 75},
      // The last summary line counts.
      {"=    Packets: Sent = 4, Received = 4\r\n    Packets: Sent = 4, Received = 1\r\n", 25},
      {"=    Total Packets: Sent = 4, Received = 4\r\n", 0},
      {"=    Packets: Sent = 4, Lost = 4\r\n", 0},
      {"=    Packets: Sent = 9, Received = 9, Lost = 0\r\n", 100},
      {"=    Packets: Sent = 4, Received = -2, Lost = 6\r\n", 0},
  };
  for (const auto& c : cases) EXPECT_EQ(PingReplyPercentOf(OutputOf(c.output)), c.percent) << c.output;
}

// PingSummaryPercent tells a summary that counts no replies (0) apart from no readable summary at
// all (nullopt), where PingReplyPercentOf gives 0 for both; localized outputs count as unread.
TEST(ConsoleOutput, APingSummaryThatCountsNothingIsStillASummary) {
  EXPECT_EQ(PingSummaryPercent(RecordedText("xp/ping-0of4")), 0);
  EXPECT_EQ(PingSummaryPercent(RecordedText("win10/ping-2of4")), 50);
  for (const char* unread : {"xp/ping-unknown", "win98/ping-unknown", "xp-german/ping-0of4", "win10-french/ping-4of4",
                             "xp-spanish/ping-4of4", "=", "=    Packets: Sent = 4, Lost = 4\r\n"}) {
    EXPECT_EQ(PingSummaryPercent(OutputOf(unread)), std::nullopt) << unread;
  }
}

// Every ipconfig recording, English or not, is told apart by its heading.
TEST(ConsoleOutput, EnglishIpconfigIsKnownByItsHeading) {
  // Counting the ipconfig recordings, and requiring more than 40, keeps the test from passing when
  // the names change and the loop checks nothing.
  int ipconfig_recordings = 0;
  for (std::string_view name : recorded::RecordingNames()) {
    // For a name without '/', find gives npos: system is then the whole name, and slash + 1 wraps
    // to 0, so what is the whole name too.
    const auto slash = name.find('/');
    const std::string_view system = name.substr(0, slash);
    const std::string_view what = name.substr(slash + 1);
    const bool from_ipconfig = what.starts_with("ipconfig") || what.starts_with("release") ||
                               what.starts_with("renew") || what.starts_with("flushdns") || what == "usage";
    if (!from_ipconfig) continue;
    ++ipconfig_recordings;
    // A system counts as localized only by one of these three suffixes; every other ipconfig
    // recording must read as English.
    const bool localized = system.ends_with("-german") || system.ends_with("-french") || system.ends_with("-spanish");
    EXPECT_EQ(IsEnglishIpconfigOutput(RecordedText(name)), !localized) << name;
  }
  EXPECT_GT(ipconfig_recordings, 40);
}

// Names come out in the order listed. The literal cases show "Dedicated" matched in any case, with
// the name taken after its first occurrence and trimmed of blanks and tabs.
TEST(ConsoleOutput, DedicatedInterfacesInListedOrder) {
  const struct {
    std::string_view output;
    std::vector<std::string> names;
  } cases[] = {
      {"win2000/interfaces", {"Local Area Connection"}},
      {"xp/interfaces", {"Local Area Connection", "Wireless Network Connection"}},
      {"xp/interfaces-dial-up-only", {}},
      {"xp/interfaces-accented", {"Réseau local", "Connexion réseau sans fil"}},
      {"win10/interfaces", {"Ethernet", "Ethernet 2", "Wi-Fi"}},
      {"xp-german/interfaces", {}},
      {"=", {}},
      // Any case; the name is what follows the first occurrence, trimmed.
      {"=Enabled   Connected   DEDICATED   Dedicated Line  \r\n", {"Dedicated Line"}},
      {"=Enabled\tConnected\tDedicated\tLAN\n", {"LAN"}},
  };
  for (const auto& c : cases) EXPECT_EQ(DedicatedInterfacesOf(OutputOf(c.output)), c.names) << c.output;
}

struct VerdictCase {
  std::string_view output;
  bool verdict;
};

// Takes any rule of the shape bool(std::string_view) and prints the case's source on a mismatch.
void ExpectVerdicts(bool (*rule)(std::string_view), std::initializer_list<VerdictCase> cases) {
  for (const auto& c : cases) EXPECT_EQ(rule(OutputOf(c.output)), c.verdict) << c.output;
}

// Uppercase "RENEW FAILED" counts, so the word is matched in any case; a time-out worded without
// it passes.
TEST(ConsoleOutput, ReleaseAndRenewFailOnlyWhenTheOutputSaysFailed) {
  ExpectVerdicts(ReportsFailure, {
                                     {"xp/release", false},
                                     {"xp/renew", false},
                                     {"xp/release-failed", true},
                                     {"win10/release-failed", true},
                                     {"win98/release_all", false},
                                     {"win98/renew_all-failed", true},
                                     // XP's renew time-out does not use the word.
                                     {"xp/renew-timed-out", false},
                                     {"=", false},
                                     {"=RENEW FAILED\r\n", true},
                                 });
}

// Empty or blank-only output counts as success, as does the recorded ok output; every other
// recorded message fails.
TEST(ConsoleOutput, NetshDnsSucceedsOnOkOrSilence) {
  ExpectVerdicts(NetshDnsSucceeded, {
                                        {"netsh/ok", true},
                                        {"=", true},
                                        {"=\r\n\r\n", true},
                                        {"=  \r\n", true},
                                        {"netsh/no-such-interface", false},
                                        {"netsh/already-in-list", false},
                                        {"netsh/dhcp-already-enabled", false},
                                        {"win10/dns-not-validated", false},
                                        // Exact case: the German "OK." is not it.
                                        {"xp-german/netsh-ok", false},
                                    });
}

// Unlike the DNS rule, the already-enabled notice passes here, but only in its recorded case: the
// recapitalized literal fails.
TEST(ConsoleOutput, NetshAddressDhcpAlsoSucceedsWhenAlreadyEnabled) {
  ExpectVerdicts(NetshAddressDhcpSucceeded, {
                                                {"netsh/ok", true},
                                                {"netsh/dhcp-already-enabled", true},
                                                {"=", true},
                                                {"netsh/no-such-interface", false},
                                                {"xp-german/netsh-ok", false},
                                                {"=DHCP is Already Enabled on this interface.\r\n", false},
                                            });
}

// An uppercase notice passes, so this match ignores case; empty output fails, unlike with the
// netsh rules.
TEST(ConsoleOutput, FlushDnsNeedsTheSuccessNotice) {
  ExpectVerdicts(FlushDnsSucceeded, {
                                        {"xp/flushdns", true},
                                        {"win2000/flushdns", true},
                                        {"=SUCCESSFULLY FLUSHED THE DNS RESOLVER CACHE.\r\n", true},
                                        {"xp/flushdns-failed", false},
                                        {"xp-german/flushdns", false},
                                        {"win98/usage", false},
                                        {"=", false},
                                    });
}

// Only empty or line-break-only output passes; even the recorded ok output fails.
TEST(ConsoleOutput, NetshResetSucceedsOnlyOnSilence) {
  ExpectVerdicts(NetshResetSucceeded, {
                                          {"=", true},
                                          {"=\r\n", true},
                                          {"netsh/ok", false},
                                          {"netsh/command-not-found", false},
                                      });
}

// A lone "\r" ends the last line without adding an empty one, while "\r\n\r\n" leaves one empty
// line between.
TEST(ConsoleOutput, CleanedOutputJoinsLinesAndTrims) {
  EXPECT_EQ(CleanedOutput("\r\n  Ok.\r\n\r\n"), "Ok.");
  EXPECT_EQ(CleanedOutput("a\r\nb"), "ab");
  EXPECT_EQ(OutputLines("a\r\n\r\nb\nc\r"), (std::vector<std::string>{"a", "", "b", "c"}));
}

}  // namespace
}  // namespace kx
