// The seven actions of the Connection Tools window over the console tools of recorded systems:
// the log rows in order with their verdicts, and the command lines in order.

#include <gtest/gtest.h>

#include "connection_fixture.h"
#include "ui/connection/dns_dialog.h"
#include "ui/connection/repair_actions.h"
#include "ui/forms/keys.h"

namespace kx::test {
namespace {

using A = ConnectionAction;
using Lines = std::vector<std::string>;

// Each row's fragment without its time; a spacer as it stands.
Lines Messages(const std::string& page) {
  // Splits the log page into its row fragments, in page order. A timed row starts with this text,
  // the time cell included.
  const std::string timed = "<TR><TD nowrap><font size=1>";
  // A spacer row starts with this text instead. Its fragment is kept whole and compares equal to
  // kSpacer.
  const std::string spacer = "<TR><TD colspan=2 nowrap>";
  // Finds whichever row start comes first from the given position. std::min works because a
  // missing start is npos, the largest size_t, so the other start wins, and the result is npos
  // only when neither is found.
  auto next = [&](std::size_t from) { return std::min(page.find(timed, from), page.find(spacer, from)); };
  Lines messages;
  // Each pass takes one row and moves on to the next row's start. The loop ends when no further
  // start exists.
  for (std::size_t at = next(0); at != std::string::npos;) {
    // Searching from at + 1 skips the start just found, so the same row is never matched twice.
    const std::size_t following = next(at + 1);
    // A row runs up to the start of the next row. The last row runs up to the table's bottom
    // anchor instead, which keeps the closing table markup out of the fragment.
    const std::size_t end = following == std::string::npos ? page.rfind("</table><a name='bottom'>") : following;
    // The offset 4 drops the four characters of "<TR>", and the extra 5 drops the five of "</TR>"
    // before the next row or the anchor.
    std::string row = page.substr(at + 4, end - at - 4 - 5);  // without <TR> and </TR>
    // This separator ends the time cell and begins the message cell. Plain() starts its expected
    // fragments with the same text.
    const std::size_t message = row.find("&nbsp;</font></TD><TD>");
    // Only timed rows are cut, so the time, which differs from run to run, never reaches a
    // comparison. A timed row's fragment becomes "&nbsp;</font></TD><TD>…" and a spacer row is
    // left as it is.
    if (row.rfind("<TD nowrap>", 0) == 0 && message != std::string::npos) row = row.substr(message);
    messages.push_back(row);
    at = following;
  }
  return messages;
}

// The expected fragment of one message row: the text after the time cell, with the words in bold
// and the small font. Success, Failure and Purple all build on this shape.
std::string Plain(const std::string& words) {
  return "&nbsp;</font></TD><TD><font size=1><b>" + words + "&nbsp;</b></font></td>";
}
// The verdict follows the words after " - ", coloured green. The plain-text rows read this as
// "words - Success".
std::string Success(const std::string& words) {
  return Plain(words + " - <font color='green'>Success</font>");
}
std::string Failure(const std::string& words) {
  return Plain(words + " - <font color='red'>Failed</font>");
}
std::string Purple(const std::string& name) {
  return "<font color='purple'>" + name + "</font>";
}
// The fragment a spacer row leaves once Messages has dropped its <TR> and </TR>.
const std::string kSpacer = "<TD colspan=2 nowrap>&nbsp;</TD>";

// ---- Connection test ----

TEST_F(ConnectionFixture, ConnectionTestOnAWorkingSystemWithTwoDnsServers) {
  // Two servers are listed, so the DNS stage loops over the servers twice before it finds no
  // third.
  h.network_parameters.listing.entries = {"192.168.1.1", "10.0.0.53"};
  Open("xp");
  Click(A::kConnectionTest);
  // Finish answers the number of timer ticks the action took before the window stopped being busy.
  const int ticks = Finish();
  // Twelve steps, a second round of the server loop (two more) and the tick that finds no third
  // server: at least six seconds.
  EXPECT_EQ(ticks, 15);
  // The markup is compared exactly, verdict colours and purple names included, so any change to
  // row formatting shows up here.
  EXPECT_EQ(Messages(View().Page()),
            (Lines{kSpacer, Plain("Connection Test Started"), Plain("Performing Default Gateway Test"),
                   Success("Default Gateway found and reachable"), Plain("Performing DNS Test"),
                   Plain("Determining DNS Servers"), Success("DNS Servers Determined"),
                   Plain("Testing DNS Server - " + Purple("192.168.1.1")),
                   Success("DNS Server " + Purple("192.168.1.1") + " is reachable"),
                   Plain("Testing DNS Server - " + Purple("10.0.0.53")),
                   Success("DNS Server " + Purple("10.0.0.53") + " is reachable"),
                   Plain("Testing DNS resolution using " + Purple("www.larkspur.example")),
                   Success(Purple("www.larkspur.example") + " resolved and reachable"),
                   Plain("Testing Connection to ISP Server - " + Purple("mail.larkspur.example")),
                   Success("ISP's Server is reachable"), Plain("Connection Test Completed")}));
  EXPECT_EQ(Commands(), (Lines{"ipconfig.exe", "ping.exe 192.168.1.1", "ping.exe 192.168.1.1", "ping.exe 10.0.0.53",
                               "ping.exe www.larkspur.example", "ping.exe mail.larkspur.example"}));
  EXPECT_FALSE(W().Busy());
}

// Runs the whole connection test on each recorded system and compares the plain-text rows, where
// the spacer reads as an empty string and the markup is gone.
TEST(ConnectionTest, FindingsOnRecordedSystems) {
  struct Case {
    const char* scenario;
    // Each listed entry becomes one "Testing DNS Server" row, and an empty entry still counts as
    // one.
    std::vector<std::string> dns;  // what the network parameters list
    Lines rows;
  };
  // The rows of a test with the gateway's verdict given, one DNS server, and the last stages'.
  auto rows = [](const std::string& gateway, const std::string& server, const std::string& server_verdict,
                 const std::string& resolution, const std::string& provider) {
    // The row list for a run with exactly one DNS server. Callers insert the rows of any further
    // server.
    return Lines{"",
                 "Connection Test Started",
                 "Performing Default Gateway Test",
                 gateway,
                 "Performing DNS Test",
                 "Determining DNS Servers",
                 "DNS Servers Determined - Success",
                 "Testing DNS Server -" + (server.empty() ? "" : " " + server),
                 server_verdict,
                 "Testing DNS resolution using www.larkspur.example",
                 resolution,
                 "Testing Connection to ISP Server - mail.larkspur.example",
                 provider,
                 "Connection Test Completed"};
  };
  // The verdict rows shared by the working cases, named once so that rows() and working() can be
  // combined per case.
  const std::string reachable = "Default Gateway found and reachable - Success";
  const std::string resolved = "www.larkspur.example resolved and reachable - Success";
  const std::string provider_reachable = "ISP's Server is reachable - Success";
  // A system where every stage succeeds with the one server given.
  auto working = [&](const std::string& server) {
    return rows(reachable, server, "DNS Server " + server + " is reachable - Success", resolved, provider_reachable);
  };
  // Every stage fails in this case. The second server's two rows are then inserted after the first
  // server's verdict.
  Lines disconnected =
      rows("Default Gateway not Found - Failed", "192.168.1.1", "DNS Server 192.168.1.1 Unreachable - Failed",
           "Unable to resolve www.larkspur.example - Failed", "ISP's Server is unreachable - Failed");
  // Its second server, then nothing of a third.
  disconnected.insert(disconnected.begin() + 9,
                      {"Testing DNS Server - 10.0.0.53", "DNS Server 10.0.0.53 Unreachable - Failed"});
  // Each case gives the recorded scenario, the DNS listing to return and the expected rows in
  // order.
  const Case cases[] = {
      {"win98", {"192.168.0.1"}, working("192.168.0.1")},
      {"win10", {"192.168.1.1"}, working("192.168.1.1")},
      // Two echoes of four: reachable.
      {"win2000-lossy", {"192.168.0.1"}, working("192.168.0.1")},
      // One echo of four resolves the name but does not reach the provider.
      {"xp-lossy",
       {"10.0.0.53"},
       rows(reachable, "10.0.0.53", "DNS Server 10.0.0.53 is reachable - Success", resolved,
            "ISP's Server is unreachable - Failed")},
      {"xp-gateway-unreachable",
       {"10.0.0.53"},
       rows("Default Gateway found but unreachable - Failed", "10.0.0.53",
            "DNS Server 10.0.0.53 is reachable - Success", resolved, provider_reachable)},
      // No gateway: straight on to the DNS test. No server configured: one empty entry.
      {"xp-no-gateway",
       {""},
       rows("Default Gateway not Found - Failed", "", "DNS Server Unreachable - Failed", resolved, provider_reachable)},
      // Cable out: every stage fails, and every stage still runs. Only two servers are tested.
      {"xp-disconnected", {"192.168.1.1", "10.0.0.53", "10.0.0.54"}, disconnected},
  };
  // Each case gets a fresh ConnectionSetup, so no rows, commands or fake state carry over from the
  // case before.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.scenario);
    ConnectionSetup s;
    // The listing is set before the action runs, so the test reads these entries rather than the
    // fixture's defaults.
    s.h.network_parameters.listing.entries = c.dns;
    s.Open(c.scenario);
    s.RunAction(A::kConnectionTest);
    EXPECT_EQ(s.Rows(), c.rows);
  }
}

TEST_F(ConnectionFixture, ConnectionTestWithoutDnsServersSkipsTheirPings) {
  // With no servers read, the per-server pings and their rows are left out entirely, and the test
  // goes straight on to name resolution.
  h.network_parameters.listing = {kNetworkSuccess, 232, {}};  // ERROR_NO_DATA on the read
  Open("xp");
  RunAction(A::kConnectionTest);
  EXPECT_EQ(Rows(),
            (Lines{"", "Connection Test Started", "Performing Default Gateway Test",
                   "Default Gateway found and reachable - Success", "Performing DNS Test", "Determining DNS Servers",
                   "Unable to Determine DNS Servers - Failed", "Testing DNS resolution using www.larkspur.example",
                   "www.larkspur.example resolved and reachable - Success",
                   "Testing Connection to ISP Server - mail.larkspur.example", "ISP's Server is reachable - Success",
                   "Connection Test Completed"}));
  // Only the gateway, resolution and provider pings remain, with no server ping between them.
  EXPECT_EQ(Commands(), (Lines{"ipconfig.exe", "ping.exe 192.168.1.1", "ping.exe www.larkspur.example",
                               "ping.exe mail.larkspur.example"}));
}

TEST_F(ConnectionFixture, ConnectionTestOnALocalizedSystemRunsEveryStage) {
  // Which findings the German tools give depends on how well their words can be read; every
  // stage runs and the test completes in any case.
  Open("xp-german");
  RunAction(A::kConnectionTest);
  Lines words;
  // Cutting at " - " drops the verdict, whatever language it would read as. find answers npos when
  // there is no verdict, and substr(0, npos) then keeps the whole row.
  for (const std::string& row : Rows()) words.push_back(row.substr(0, row.find(" - ")));
  const Lines expected_start = {"", "Connection Test Started", "Performing Default Gateway Test"};
  // Only the first three rows are checked in order. The later stages are only checked for
  // presence.
  EXPECT_TRUE(std::equal(expected_start.begin(), expected_start.end(), words.begin()));
  for (const char* stage :
       {"Performing DNS Test", "Testing DNS Server", "Testing DNS resolution using www.larkspur.example",
        "Testing Connection to ISP Server", "Connection Test Completed"}) {
    // An exact match on the cut words. The row "Testing DNS Server - x" cuts to "Testing DNS
    // Server", so that stage is found whatever server was tested.
    EXPECT_NE(std::find(words.begin(), words.end(), stage), words.end()) << stage;
  }
  // The last row must be the completion row, so no stage runs after the test reports itself
  // complete.
  EXPECT_EQ(words.back(), "Connection Test Completed");
}

// ---- Release and renew ----

const std::string kAddressHead =
    "&nbsp;</font></TD><TD><table border=1 width=100%><tr><td><b><font size=1>IP Addresses on this system</font>"
    "</b></td></tr>";

TEST_F(ConnectionFixture, ReleaseAndRenewShowsTheAddressesBeforeAndAfter) {
  // Two addresses for the host, so each address table has two rows, in the order the host lists
  // them.
  h.host_addresses.hosts["PC-1"] = {AddressBytes(192, 168, 1, 101), AddressBytes(10, 0, 0, 7)};
  Open("xp");
  Click(A::kReleaseRenew);
  // The action takes three ticks: release, renew and completion.
  EXPECT_EQ(Finish(), 3);
  // The table is logged as one row before the release and again after the renew, and both tables
  // must match.
  const std::string table = kAddressHead +
                            "<TR><TD><font size=1>192.168.1.101</font></TD></TR>"
                            "<TR><TD><font size=1>10.0.0.7</font></TD></TR></table>&nbsp;</td>";
  // Nine fragments: started, a spacer and a table before the release, both verdicts, a spacer and
  // a table after the renew, then completed.
  EXPECT_EQ(Messages(View().Page()),
            (Lines{kSpacer, Plain("DHCP Release and Renew Started"), kSpacer, table, Success("DHCP Release performed"),
                   Success("DHCP Renew performed"), kSpacer, table, Plain("DHCP Release and Renew Completed")}));
  EXPECT_EQ(Commands(), (Lines{"ipconfig.exe /release", "ipconfig.exe /renew"}));
}

// Compares plain-text rows and command lines per scenario. The plain text renders each address
// table as a single row.
TEST(ReleaseRenew, FailuresEndItEarlyAndOldSystemsUseTheAllCommands) {
  const struct {
    const char* scenario;
    Lines rows;
    Lines commands;
  } cases[] = {
      {"win98",
       {"", "DHCP Release and Renew Started", "", "IP Addresses on this system: 192.168.1.101",
        "DHCP Release performed - Success", "DHCP Renew performed - Success", "",
        "IP Addresses on this system: 192.168.1.101", "DHCP Release and Renew Completed"},
       {"ipconfig.exe /release_all", "ipconfig.exe /renew_all"}},
      // "failed" in the renew's output: no second address table.
      {"win98-renew-failure",
       {"", "DHCP Release and Renew Started", "", "IP Addresses on this system: 192.168.1.101",
        "DHCP Release performed - Success", "Unable to perform DHCP Renew - Failed"},
       {"ipconfig.exe /release_all", "ipconfig.exe /renew_all"}},
      // No DHCP adapter: the release fails, and nothing is renewed.
      {"xp-disconnected",
       {"", "DHCP Release and Renew Started", "", "IP Addresses on this system: 192.168.1.101",
        "Unable to perform DHCP Release - Failed"},
       {"ipconfig.exe /release"}},
      {"win2000",
       {"", "DHCP Release and Renew Started", "", "IP Addresses on this system: 192.168.1.101",
        "DHCP Release performed - Success", "DHCP Renew performed - Success", "",
        "IP Addresses on this system: 192.168.1.101", "DHCP Release and Renew Completed"},
       {"ipconfig.exe /release", "ipconfig.exe /renew"}},
      {"win10-disconnected",
       {"", "DHCP Release and Renew Started", "", "IP Addresses on this system: 192.168.1.101",
        "Unable to perform DHCP Release - Failed"},
       {"ipconfig.exe /release"}},
  };
  // A failed step ends the action early. There is then no completion row, and the action runs no
  // command after the failure.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.scenario);
    ConnectionSetup s;
    s.Open(c.scenario);
    s.RunAction(A::kReleaseRenew);
    EXPECT_EQ(s.Rows(), c.rows);
    EXPECT_EQ(s.Commands(), c.commands);
    // The window must not stay busy after an early end.
    EXPECT_FALSE(s.W().Busy());
  }
}

// With no addresses, each table keeps only its heading.
TEST_F(ConnectionFixture, ReleaseAndRenewOnAHostWithoutAddressesShowsOnlyTheHeadings) {
  h.host_addresses.hosts.clear();
  Open("xp");
  RunAction(A::kReleaseRenew);
  const auto messages = Messages(View().Page());
  // The row count is the same as when addresses exist. Only the tables at positions 3 and 7
  // change.
  ASSERT_EQ(messages.size(), 9u);
  EXPECT_EQ(messages[3], kAddressHead + "</table>&nbsp;</td>");
  EXPECT_EQ(messages[7], kAddressHead + "</table>&nbsp;</td>");
}

TEST_F(ConnectionFixture, ReleaseWhoseToolCannotStartIsAFailure) {
  Open("xp");
  // The scripted tools are switched on after Open, so the release command cannot start. That
  // counts as a failure, just as a failure in the tool's output does.
  h.UseScriptedTools();  // knows no command: nothing starts
  RunAction(A::kReleaseRenew);
  EXPECT_EQ(Rows().back(), "Unable to perform DHCP Release - Failed");
}

// ---- Specify DNS ----

// Typed as a customer types: each key to the box that has the focus then.
void TypeAlong(WindowHarness& h, Form& dialog, const std::string& keys) {
  // Each key goes to whichever box has the focus at that moment, so the dots in the typed string,
  // the joining one included, land where the dialog's focus handling puts them.
  for (const char key : keys) h.ui.Type(*dialog.Focused(), std::string(1, key));
}

// The dialog answered as a customer would: both addresses typed, Enter.
void TypeServers(WindowHarness& h, const std::string& primary, const std::string& secondary) {
  // The answer runs later, when the dialog opens modally. primary and secondary are therefore
  // captured by value, because this function has returned by then.
  h.backend.AnswerModal("frmDNS", [&h, primary, secondary](Form& dialog) {
    // Clicking the first box gives it the focus, so typing starts in the primary address.
    h.ui.Click(dialog.Get<TextBox>("txtDNS1", 0));
    TypeAlong(h, dialog, primary + "." + secondary);
    h.ui.PressKey(*dialog.Focused(), kKeyReturn);
  });
}

TEST_F(ConnectionFixture, SpecifyDnsSetsBothServersOnEveryDedicatedInterface) {
  Open("xp");
  TypeServers(h, "192.168.1.1", "10.0.0.53");
  Click(A::kSpecifyDns);
  Finish();
  const std::string lan = "<BR>\"Local Area Connection\"";
  const std::string wireless = "<BR>\"Wireless Network Connection\"";
  EXPECT_EQ(Messages(View().Page()),
            (Lines{kSpacer, Plain("Performing Specify DNS Operation"), Plain("Waiting for User to Enter DNS Servers"),
                   Plain("Detecting Network Interfaces"), Success("Setting Primary DNS for" + lan),
                   Success("Setting Secondary DNS for" + lan), Success("Setting Primary DNS for" + wireless),
                   Success("Setting Secondary DNS for" + wireless), Plain("Specify DNS Operation Completed")}));
  EXPECT_EQ(Commands(),
            (Lines{"netsh.exe int show int",
                   "netsh.exe interface ip set dns name=\"Local Area Connection\" source=static addr=192.168.1.1",
                   "netsh.exe interface ip add dns name=\"Local Area Connection\" addr=10.0.0.53",
                   "netsh.exe interface ip set dns name=\"Wireless Network Connection\" source=static addr=192.168.1.1",
                   "netsh.exe interface ip add dns name=\"Wireless Network Connection\" addr=10.0.0.53"}));
  // No answer is left over, which means the dialog was opened and its answer used.
  EXPECT_EQ(h.backend.PendingModalAnswers(), 0u);
}

TEST(SpecifyDns, VerdictsOnRecordedSystems) {
  const struct {
    const char* scenario;
    Lines rows;  // after "Waiting for User to Enter DNS Servers"
  } cases[] = {
      // An empty answer from netsh is success.
      {"win10",
       {"Detecting Network Interfaces", "Setting Primary DNS for \"Ethernet\" - Success",
        "Setting Secondary DNS for \"Ethernet\" - Success", "Setting Primary DNS for \"Ethernet 2\" - Success",
        "Setting Secondary DNS for \"Ethernet 2\" - Success", "Setting Primary DNS for \"Wi-Fi\" - Success",
        "Setting Secondary DNS for \"Wi-Fi\" - Success", "Specify DNS Operation Completed"}},
      // One interface that netsh refuses: the others are still set.
      {"win10-dns-not-validated",
       {"Detecting Network Interfaces", "Setting Primary DNS for \"Ethernet\" - Failed",
        "Setting Secondary DNS for \"Ethernet\" - Success", "Setting Primary DNS for \"Ethernet 2\" - Failed",
        "Setting Secondary DNS for \"Ethernet 2\" - Success", "Setting Primary DNS for \"Wi-Fi\" - Failed",
        "Setting Secondary DNS for \"Wi-Fi\" - Success", "Specify DNS Operation Completed"}},
      {"xp-dns-already-listed",
       {"Detecting Network Interfaces", "Setting Primary DNS for \"Local Area Connection\" - Success",
        "Setting Secondary DNS for \"Local Area Connection\" - Failed",
        "Setting Primary DNS for \"Wireless Network Connection\" - Success",
        "Setting Secondary DNS for \"Wireless Network Connection\" - Failed", "Specify DNS Operation Completed"}},
      {"xp-dial-up-only",
       {"Detecting Network Interfaces", "No Network Interfaces found - Failed", "Specify DNS Operation Completed"}},
      {"win2000",
       {"Detecting Network Interfaces", "Setting Primary DNS for \"Local Area Connection\" - Success",
        "Setting Secondary DNS for \"Local Area Connection\" - Success", "Specify DNS Operation Completed"}},
      // No netsh: the legacy stack's registry settings.
      {"win98", {"Setting DNS Servers - Success", "Specify DNS Operation Completed"}},
      {"winme", {"Setting DNS Servers - Success", "Specify DNS Operation Completed"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.scenario);
    ConnectionSetup s;
    s.Open(c.scenario);
    TypeServers(s.h, "192.168.1.1", "10.0.0.53");
    s.RunAction(A::kSpecifyDns);
    // The three rows every case shares, up to the point where the dialog has been answered.
    Lines rows = {"", "Performing Specify DNS Operation", "Waiting for User to Enter DNS Servers"};
    rows.insert(rows.end(), c.rows.begin(), c.rows.end());
    EXPECT_EQ(s.Rows(), rows);
  }
}

TEST_F(ConnectionFixture, SpecifyDnsOnWindows98WritesTheLegacyStacksSettings) {
  Open("win98");
  TypeServers(h, "192.168.0.1", "10.0.0.53");
  RunAction(A::kSpecifyDns);
  const auto root = RegistryRoot::kLocalMachine;
  const std::string key = "System\\CurrentControlSet\\Services\\VxD\\MSTCP";
  // The legacy settings take the computer's name as HostName.
  EXPECT_EQ(h.registry.GetString(root, key, "HostName"), "PC-1");
  // Both servers go into one comma-separated value, primary first.
  EXPECT_EQ(h.registry.GetString(root, key, "NameServer"), "192.168.0.1,10.0.0.53");
  EXPECT_EQ(h.registry.GetDword(root, key, "EnableDNS"), 1u);
  EXPECT_TRUE(Commands().empty());  // no netsh to run

  // A registry that refuses the write, and a computer without a name.
  ConnectionSetup s;
  // Every registry write fails, which turns the single legacy row into a failure. The completion
  // row still follows.
  s.h.registry.fail_writes_with = 5;
  s.Open("win98");
  TypeServers(s.h, "192.168.0.1", "10.0.0.53");
  s.RunAction(A::kSpecifyDns);
  EXPECT_EQ(s.Rows(), (Lines{"", "Performing Specify DNS Operation", "Waiting for User to Enter DNS Servers",
                             "Setting DNS Servers - Failed", "Specify DNS Operation Completed"}));
  ConnectionSetup unnamed;
  // The computer has no name, so HostName falls back to "unknown" rather than being left
  // unwritten.
  unnamed.h.computer_name.name.reset();
  unnamed.Open("win98");
  TypeServers(unnamed.h, "192.168.0.1", "10.0.0.53");
  unnamed.RunAction(A::kSpecifyDns);
  EXPECT_EQ(unnamed.h.registry.GetString(root, key, "HostName"), "unknown");
}

TEST_F(ConnectionFixture, SpecifyDnsAbortedChangesNothing) {
  Open("xp");
  // The close picture, then Escape: both abort.
  h.backend.AnswerModal("frmDNS", [this](Form& dialog) {
    h.ui.Type(dialog.Get<TextBox>("txtDNS1", 0), "192.168.1.1");
    // The close picture sits at imgButton 3 in the dialog.
    h.ui.Click(dialog.Get<Image>("imgButton", 3));
  });
  RunAction(A::kSpecifyDns);
  h.backend.AnswerModal("frmDNS", [this](Form& dialog) {
    h.ui.Click(dialog.Get<TextBox>("txtDNS1", 0));
    TypeAlong(h, dialog, "192.168.1.1.10.0.0.53");
    h.ui.PressKey(*dialog.Focused(), kKeyEscape);
  });
  RunAction(A::kSpecifyDns);
  // An abort logs this row in place of any interface work, and no command runs.
  const Lines aborted = {"", "Performing Specify DNS Operation", "Waiting for User to Enter DNS Servers",
                         "Operation aborted by user"};
  // Two aborted runs, so the same four rows appear twice in a row.
  Lines both = aborted;
  both.insert(both.end(), aborted.begin(), aborted.end());
  EXPECT_EQ(Rows(), both);
  EXPECT_TRUE(Commands().empty());
  // The window must not stay busy after an abort.
  EXPECT_FALSE(W().Busy());
}

TEST_F(ConnectionFixture, SpecifyDnsNeverHandsNetshAnAddressThatIsNone) {
  // A pasted octet is not kept to 0..255 while its box keeps the focus: Enter takes it as it is.
  Open("xp");
  // The octet 999 lies outside 0..255. It arrives by pasting, not by typing.
  h.clipboard.text = "10.0.0.999";
  h.backend.AnswerModal("frmDNS", [this](Form& dialog) {
    h.ui.Click(dialog.Get<TextBox>("txtDNS1", 0));
    TypeAlong(h, dialog, "192.168.1.1");
    // Ctrl+V pastes into the second server's first box.
    h.ui.PressKey(dialog.Get<TextBox>("txtDNS2", 0), 'V', kCtrlKey);
    h.ui.PressKey(*dialog.Focused(), kKeyReturn);
  });
  RunAction(A::kSpecifyDns);
  // The primary settings succeed. The secondary settings fail on each interface.
  EXPECT_EQ(
      Rows(),
      (Lines{"", "Performing Specify DNS Operation", "Waiting for User to Enter DNS Servers",
             "Detecting Network Interfaces", "Setting Primary DNS for \"Local Area Connection\" - Success",
             "Setting Secondary DNS for \"Local Area Connection\" - Failed",
             "Setting Primary DNS for \"Wireless Network Connection\" - Success",
             "Setting Secondary DNS for \"Wireless Network Connection\" - Failed", "Specify DNS Operation Completed"}));
  // Each command line is scanned, so the out-of-range octet must not reach netsh in any form.
  for (const std::string& command : Commands()) EXPECT_EQ(command.find("999"), std::string::npos) << command;
}

// ---- Set DHCP ----

TEST(SetDhcp, EveryDedicatedInterfaceBackToDhcp) {
  // The rows for the two xp interfaces: the address row and the DNS row for each interface, in the
  // order netsh lists them.
  const Lines xp_rows = {"",
                         "Setting DHCP Started",
                         "Setting DHCP for \"Local Area Connection\" - Success",
                         "Setting \"Local Area Connection\" to use DHCP for DNS - Success",
                         "Setting DHCP for \"Wireless Network Connection\" - Success",
                         "Setting \"Wireless Network Connection\" to use DHCP for DNS - Success",
                         "Setting DHCP Completed"};
  // The interfaces are listed first. The address and DNS commands then alternate per interface.
  const Lines xp_commands = {"netsh.exe int show int",
                             "netsh.exe interface ip set address name=\"Local Area Connection\" source=dhcp",
                             "netsh.exe interface ip set dns name=\"Local Area Connection\" dhcp",
                             "netsh.exe interface ip set address name=\"Wireless Network Connection\" source=dhcp",
                             "netsh.exe interface ip set dns name=\"Wireless Network Connection\" dhcp"};
  const struct {
    const char* scenario;
    Lines rows;
    Lines commands;
  } cases[] = {
      {"xp", xp_rows, xp_commands},
      // "DHCP is already enabled" is success.
      {"xp-already-dhcp", xp_rows, xp_commands},
      {"xp-dial-up-only", {"", "Setting DHCP Started", "Setting DHCP Completed"}, {"netsh.exe int show int"}},
      {"win2000",
       {"", "Setting DHCP Started", "Setting DHCP for \"Local Area Connection\" - Success",
        "Setting \"Local Area Connection\" to use DHCP for DNS - Success", "Setting DHCP Completed"},
       {"netsh.exe int show int", "netsh.exe interface ip set address name=\"Local Area Connection\" source=dhcp",
        "netsh.exe interface ip set dns name=\"Local Area Connection\" dhcp"}},
      {"win10",
       {"", "Setting DHCP Started", "Setting DHCP for \"Ethernet\" - Success",
        "Setting \"Ethernet\" to use DHCP for DNS - Success", "Setting DHCP for \"Ethernet 2\" - Success",
        "Setting \"Ethernet 2\" to use DHCP for DNS - Success", "Setting DHCP for \"Wi-Fi\" - Success",
        "Setting \"Wi-Fi\" to use DHCP for DNS - Success", "Setting DHCP Completed"},
       {"netsh.exe int show int", "netsh.exe interface ip set address name=\"Ethernet\" source=dhcp",
        "netsh.exe interface ip set dns name=\"Ethernet\" dhcp",
        "netsh.exe interface ip set address name=\"Ethernet 2\" source=dhcp",
        "netsh.exe interface ip set dns name=\"Ethernet 2\" dhcp",
        "netsh.exe interface ip set address name=\"Wi-Fi\" source=dhcp",
        "netsh.exe interface ip set dns name=\"Wi-Fi\" dhcp"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.scenario);
    ConnectionSetup s;
    s.Open(c.scenario);
    s.RunAction(A::kSetDhcp);
    EXPECT_EQ(s.Rows(), c.rows);
    EXPECT_EQ(s.Commands(), c.commands);
  }
}

// The netsh outputs and exit codes are scripted, so the verdict of each step is fixed by this test
// rather than by a recording.
TEST_F(ConnectionFixture, SetDhcpRowsAreExact) {
  Open("win2000");
  h.UseScriptedTools();
  // Each output is keyed by the exact command line, so a command whose text differs would find no
  // script.
  h.scripted_tools.outputs = {
      {"netsh.exe int show int", *recorded::Recording("win2000/interfaces")},
      {"netsh.exe interface ip set address name=\"Local Area Connection\" source=dhcp", "Ok.\r\n\r\n"},
      {"netsh.exe interface ip set dns name=\"Local Area Connection\" dhcp", "Element not found.\r\n"}};
  // The exit code of 1 marks the DNS step as failed.
  h.scripted_tools.exit_codes["netsh.exe interface ip set dns name=\"Local Area Connection\" dhcp"] = 1;
  Click(A::kSetDhcp);
  // Four ticks: the listing, the two steps, and completion.
  EXPECT_EQ(Finish(), 4);
  // The markup places a <BR> inside the words, which the plain-text rows show as a space. Here the
  // address step reads "Setting DHCP for<BR>…" in the markup.
  EXPECT_EQ(
      Messages(View().Page()),
      (Lines{kSpacer, Plain("Setting DHCP Started"), Success("Setting DHCP for<BR>\"Local Area Connection\""),
             Failure("Setting \"Local Area Connection\"<BR>to use DHCP for DNS"), Plain("Setting DHCP Completed")}));
}

// ---- Flush DNS, the TCP/IP reset and reinstall, diagnostics ----

TEST(FlushDns, SpacerAndOneRow) {
  const struct {
    const char* scenario;
    const char* row;
  } cases[] = {
      {"xp", "Flushing DNS - Success"},
      {"win2000", "Flushing DNS - Success"},
      {"win10", "Flushing DNS - Success"},
      {"xp-flush-failure", "Flushing DNS - Failed"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.scenario);
    ConnectionSetup s;
    s.Open(c.scenario);
    // Click, not RunAction: the flush is already over when the click returns, so no ticks are
    // needed.
    s.Click(A::kFlushDns);
    EXPECT_FALSE(s.W().Busy());
    // A spacer, then the flush's single verdict row. There are no start or completion rows.
    EXPECT_EQ(s.Rows(), (Lines{"", c.row}));
    EXPECT_EQ(s.Commands(), Lines{"ipconfig.exe /flushdns"});
  }
}

TEST_F(ConnectionFixture, WindowsTwoThousandResetsInterfacesAndRouting) {
  Open("win2000");
  // Hovering first shows the lit picture, so the check below can see whether the click put it out
  // again.
  h.ui.Hover(Picture(10));
  Click(A::kResetTcpIp);
  // Picture 11 is the lit picture of the hovered pair. The click hides it again.
  EXPECT_FALSE(Picture(11).Visible());
  EXPECT_TRUE(h.boxes.shown.empty());  // no question on this system
  // Three ticks: the interface reset, the routing reset, and completion.
  EXPECT_EQ(Finish(), 3);
  EXPECT_EQ(Messages(View().Page()), (Lines{kSpacer, Plain("Resetting TCP/IP"), Success("Resetting Network Interfaces"),
                                            Success("Resetting Network Routing"), Plain("Reset TCP/IP Complete")}));
  EXPECT_EQ(Commands(), (Lines{"netsh.exe interface reset all", "netsh.exe routing reset all"}));

  // Anything printed is a failure; the next step still runs.
  ConnectionSetup refused;
  // In this recording the interface reset prints something, which counts as a failure, and the
  // routing reset still runs after it.
  refused.Open("win2000-reset-refused");
  refused.RunAction(A::kResetTcpIp);
  EXPECT_EQ(refused.Rows(), (Lines{"", "Resetting TCP/IP", "Resetting Network Interfaces - Failed",
                                   "Resetting Network Routing - Success", "Reset TCP/IP Complete"}));
}

TEST_F(ConnectionFixture, ReinstallAnsweredNoDoesNothing) {
  Open("xp");
  // The only queued answer is No, so the warning is the only box shown.
  h.boxes.answers = {kIdNo};
  Click(A::kResetTcpIp);
  ASSERT_EQ(h.boxes.shown.size(), 1u);
  EXPECT_EQ(h.boxes.shown[0].text,
            "Warning !!!\r\nReinstalling TCP/IP can have adverse side effects.\r\nOnly perform this if asked to do so "
            "by your ISP's Technician.\r\nThis operation will require your computer to restart when completed.\r\n"
            "Please save your work before you continue.\r\n\r\nDo you want to reinstall TCP/IP now ??");
  EXPECT_EQ(h.boxes.shown[0].flags, kMbYesNo | kMbIconQuestion | kMbSetForeground);
  // With a No answer, nothing is logged, no command runs and no restart is asked for.
  EXPECT_TRUE(Rows().empty());
  EXPECT_TRUE(Commands().empty());
  EXPECT_EQ(h.shutdown.restart_requests, 0);
  // Time passes after the answer, so a delayed shutdown would show up here. The program must still
  // be running and the window visible.
  h.ui.Wait(std::chrono::milliseconds(500));
  EXPECT_FALSE(h.app.Ended());
  EXPECT_TRUE(F().Visible());
}

TEST_F(ConnectionFixture, ReinstallAnsweredYesRestartsAndEndsTheProgram) {
  h.os.temp_path = "C:\\DOCUME~1\\Ann\\LOCALS~1\\Temp\\";
  Open("xp");
  // Yes to the warning, then OK to the restart notice.
  h.boxes.answers = {kIdYes, kIdOk};
  // Hovering first allows the check that running the reset puts the lit picture out.
  h.ui.Hover(Picture(10));
  // Run as the button runs it, without letting the loop go on: the program ends from there.
  W().Run(A::kResetTcpIp);
  EXPECT_FALSE(Picture(11).Visible());
  // The log file named on the command line sits in the temp folder, here given with its final
  // backslash already present.
  EXPECT_EQ(Commands(), Lines{"netsh.exe int ip reset C:\\DOCUME~1\\Ann\\LOCALS~1\\Temp\\tcpreinstall.log"});
  EXPECT_EQ(Rows(), (Lines{"", "TCP/IP Reinstall performed"}));
  ASSERT_EQ(h.boxes.shown.size(), 2u);
  EXPECT_EQ(h.boxes.shown[1].text, "You computer will now restart");
  EXPECT_EQ(h.boxes.shown[1].flags, kMbOk | kMbIconInformation | kMbSetForeground);
  EXPECT_EQ(h.shutdown.restart_requests, 1);
  EXPECT_EQ(h.shutdown.restarts_without_privilege, 0);
  // The launcher unloads with its windows, and the program ends.
  h.ui.Settle();
  EXPECT_TRUE(h.app.Ended());
  EXPECT_FALSE(launcher->GetForm().Loaded());
  EXPECT_EQ(h.app.LoadedCount(), 0);
  // The ini file is gone once the program ends.
  EXPECT_FALSE(h.files.Exists(h.values.ini_path));
}

TEST_F(ConnectionFixture, ReinstallWithoutTheShutdownPrivilegeStillEndsTheProgram) {
  // Without privilege, a third box tells the customer to restart by hand, and no restart request
  // is made.
  h.os.temp_path = "C:\\TEMP";  // no final backslash: one is added
  h.shutdown.privilege_available = false;
  Open("xp");
  h.boxes.answers = {kIdYes, kIdOk, kIdOk};
  W().Run(A::kResetTcpIp);
  EXPECT_EQ(Commands(), Lines{"netsh.exe int ip reset C:\\TEMP\\tcpreinstall.log"});
  ASSERT_EQ(h.boxes.shown.size(), 3u);
  EXPECT_EQ(h.boxes.shown[2].text, "Unable to obtain Shutdown Privileges.  Please restart your computer yourself.");
  EXPECT_EQ(h.shutdown.restart_requests, 0);
  h.ui.Settle();
  EXPECT_TRUE(h.app.Ended());
}

TEST(NetDiagnostics, StartRowThenTheDiagnosticsWindow) {
  for (const char* scenario : {"xp", "win98"}) {
    SCOPED_TRACE(scenario);
    ConnectionSetup s;
    s.Open(scenario);
    s.Click(A::kNetDiagnostics);
    EXPECT_FALSE(s.W().Busy());
    // Windows 98 has no netsh: the row is written and nothing else happens.
    EXPECT_EQ(s.Rows(), (Lines{"", "Starting Windows XP Network Diagnostics"}));
    // The command is recorded on both systems, since the recorded tools log what was asked for.
    EXPECT_EQ(s.Commands(), Lines{"netsh.exe diag gui"});
    EXPECT_TRUE(s.h.boxes.shown.empty());
  }
}

// ---- Driven by the quick fix: a window loaded for the purpose, never shown ----

TEST(QuickFixUse, FlushAndResetOnAWindowNeverShown) {
  WindowHarness h;
  // The version is set before the recording is chosen, so the window follows the Windows 2000 path
  // with no question asked.
  h.os.version = kWin2000;
  h.UseRecordedSystem("win2000");
  ConnectionToolsWindow window(h.context);
  // Load without Show: the actions run on a hidden window, as the quick fix needs.
  window.GetForm().Load();
  window.FlushDns();
  window.ResetOrReinstallTcpIp();
  // The reset is still running after the call returns, so the window reports busy.
  EXPECT_TRUE(window.Busy());
  // A second flush while busy starts nothing, so only one flushdns appears in the commands.
  window.FlushDns();  // the reset still runs: ignored
  // The wait is capped at ten waits of 500 ms, so a window that never stops being busy fails the
  // test rather than hanging.
  for (int i = 0; i < 10 && window.Busy(); ++i) h.ui.Wait(std::chrono::milliseconds(500));
  EXPECT_FALSE(window.GetForm().Visible());
  EXPECT_EQ(h.recorded_tools.commands(),
            (Lines{"ipconfig.exe /flushdns", "netsh.exe interface reset all", "netsh.exe routing reset all"}));
  // The log holds the reset's completion row even though the window was never shown.
  EXPECT_NE(window.Log().Log().PlainText().find("Reset TCP/IP Complete"), std::string::npos);

  WindowHarness xp;
  xp.UseRecordedSystem("xp");
  // On xp the reset asks first, and here the answer is No.
  xp.boxes.answers = {kIdNo};
  ConnectionToolsWindow hidden(xp.context);
  hidden.GetForm().Load();
  hidden.ResetOrReinstallTcpIp();
  // The question still appears for a hidden window, and the No answer stops any command from
  // running.
  EXPECT_EQ(xp.boxes.shown.size(), 1u);
  EXPECT_TRUE(xp.recorded_tools.commands().empty());
}

}  // namespace
}  // namespace kx::test
