// Connection Tools on German, French and Spanish Windows: the console tools print translated
// words, and the system's own answers (adapter list, echoes) fill in what those words hide. A
// customer there must read the same rows as a customer of an English system with the same network.

#include <gtest/gtest.h>

#include "connection_fixture.h"

namespace kx::test {
namespace {

using A = ConnectionAction;
using Lines = std::vector<std::string>;

// One DNS server as the system lists it; `answers` alone decides whether ConnectionTestRows
// expects its reachable row or its Unreachable row.
struct DnsServer {
  std::string address;
  bool answers;
};

// One recorded machine and what is true of its network.
struct Machine {
  // Name of the recorded machine, handed to ConnectionSetup::Open to load that recording.
  const char* scenario;
  bool online;                     // cable in: gateway, names and the provider answer
  std::string own_address;         // what the computer's name resolves to
  std::vector<DnsServer> servers;  // the DNS servers the system lists, with whether they answer
  Lines interfaces;                // the dedicated links netsh is given, in the system's order
};

const Machine kMachines[] = {
    {"xp-german", true, "192.168.178.20", {{"192.168.178.1", true}}, {"LAN-Verbindung"}},
    {"xp-german-disconnected", false, "127.0.0.1", {{"192.168.178.1", false}}, {"LAN-Verbindung"}},
    {"win10-german", true, "192.168.178.23", {{"192.168.178.1", true}}, {"Ethernet", "WLAN"}},
    {"win10-german-disconnected", false, "127.0.0.1", {{"192.168.178.1", false}}, {"Ethernet", "WLAN"}},
    // The gateway answers two echoes of four: reachable.
    {"xp-french",
     true,
     "192.168.1.34",
     {{"192.168.1.254", true}},
     {"Connexion au réseau local", "Connexion réseau sans fil"}},
    {"xp-french-disconnected",
     false,
     "127.0.0.1",
     {{"192.168.1.254", false}},
     {"Connexion au réseau local", "Connexion réseau sans fil"}},
    {"win10-french", true, "192.168.1.34", {{"192.168.1.254", true}}, {"Ethernet", "Wi-Fi"}},
    {"win10-french-disconnected", false, "127.0.0.1", {{"192.168.1.254", false}}, {"Ethernet", "Wi-Fi"}},
    {"xp-spanish", true, "192.168.1.35", {{"192.168.1.1", true}}, {"Conexión de área local"}},
    {"xp-spanish-disconnected", false, "127.0.0.1", {{"192.168.1.1", false}}, {"Conexión de área local"}},
    // The provider's second DNS server answers one echo of four: unreachable.
    {"win10-spanish", true, "192.168.1.35", {{"198.51.100.53", true}, {"198.51.100.54", false}}, {"Ethernet", "Wi-Fi"}},
    {"win10-spanish-disconnected",
     false,
     "127.0.0.1",
     {{"198.51.100.53", false}, {"198.51.100.54", false}},
     {"Ethernet", "Wi-Fi"}},
};

// Appends the outcome word to a row. For example, Verdict("Setting DHCP for \"WLAN\"", true) gives
// "Setting DHCP for \"WLAN\" - Success".
std::string Verdict(const std::string& words, bool success) {
  return words + (success ? " - Success" : " - Failed");
}
std::string Quoted(const std::string& name) {
  return "\"" + name + "\"";
}

Lines ConnectionTestRows(const Machine& m) {
  Lines rows = {"",
                "Connection Test Started",
                "Performing Default Gateway Test",
                m.online ? "Default Gateway found and reachable - Success" : "Default Gateway not Found - Failed",
                "Performing DNS Test",
                "Determining DNS Servers",
                "DNS Servers Determined - Success"};
  // Servers are checked in the order the machine lists them, so the expected rows keep that order.
  for (const DnsServer& server : m.servers) {
    rows.push_back("Testing DNS Server - " + server.address);
    rows.push_back(server.answers ? "DNS Server " + server.address + " is reachable - Success"
                                  : "DNS Server " + server.address + " Unreachable - Failed");
  }
  rows.push_back("Testing DNS resolution using www.larkspur.example");
  rows.push_back(m.online ? "www.larkspur.example resolved and reachable - Success"
                          : "Unable to resolve www.larkspur.example - Failed");
  rows.push_back("Testing Connection to ISP Server - mail.larkspur.example");
  rows.push_back(m.online ? "ISP's Server is reachable - Success" : "ISP's Server is unreachable - Failed");
  rows.push_back("Connection Test Completed");
  return rows;
}

// Both branches start with an empty row and report `own_address`. A disconnected machine stops
// after one failed release row. A connected one shows its addresses again after the renew and ends
// with the completion row.
Lines ReleaseRenewRows(const Machine& m) {
  const std::string addresses = "IP Addresses on this system: " + m.own_address;
  if (!m.online) {
    return {"", "DHCP Release and Renew Started", "", addresses, "Unable to perform DHCP Release - Failed"};
  }
  return {"",
          "DHCP Release and Renew Started",
          "",
          addresses,
          "DHCP Release performed - Success",
          "DHCP Renew performed - Success",
          "",
          addresses,
          "DHCP Release and Renew Completed"};
}

// Every interface gets a successful primary row and a successful secondary row, in the system's
// order, between the detection row and the completion row.
Lines SpecifyDnsRows(const Machine& m) {
  Lines rows = {"", "Performing Specify DNS Operation", "Waiting for User to Enter DNS Servers",
                "Detecting Network Interfaces"};
  for (const std::string& name : m.interfaces) {
    rows.push_back(Verdict("Setting Primary DNS for " + Quoted(name), true));
    rows.push_back(Verdict("Setting Secondary DNS for " + Quoted(name), true));
  }
  rows.push_back("Specify DNS Operation Completed");
  return rows;
}

// These addresses must match the ones typed at the Specify DNS step below. The primary goes
// through `set ... source=static` and the secondary through `add`, once per interface, after a
// single `int show int` listing.
Lines SpecifyDnsCommands(const Machine& m) {
  Lines commands = {"netsh.exe int show int"};
  for (const std::string& name : m.interfaces) {
    commands.push_back("netsh.exe interface ip set dns name=" + Quoted(name) + " source=static addr=192.168.1.1");
    commands.push_back("netsh.exe interface ip add dns name=" + Quoted(name) + " addr=10.0.0.53");
  }
  return commands;
}

// Each interface gets two successful rows: one for the address and one for DNS.
Lines SetDhcpRows(const Machine& m) {
  Lines rows = {"", "Setting DHCP Started"};
  for (const std::string& name : m.interfaces) {
    rows.push_back(Verdict("Setting DHCP for " + Quoted(name), true));
    rows.push_back(Verdict("Setting " + Quoted(name) + " to use DHCP for DNS", true));
  }
  rows.push_back("Setting DHCP Completed");
  return rows;
}

// Each action runs on a fresh ConnectionSetup opened on the same recording, so no row from one
// action can show up in the next action's comparison.
TEST(LocalizedSystems, EveryActionReportsWhatHappened) {
  for (const Machine& m : kMachines) {
    SCOPED_TRACE(m.scenario);
    {
      ConnectionSetup s;
      s.Open(m.scenario);
      s.RunAction(A::kConnectionTest);
      EXPECT_EQ(s.Rows(), ConnectionTestRows(m));
    }
    {
      ConnectionSetup s;
      s.Open(m.scenario);
      s.RunAction(A::kReleaseRenew);
      EXPECT_EQ(s.Rows(), ReleaseRenewRows(m));
    }
    {
      ConnectionSetup s;
      s.Open(m.scenario);
      // The two addresses typed here are the ones SpecifyDnsCommands builds into the expected
      // netsh commands.
      TypeServers(s.h, "192.168.1.1", "10.0.0.53");
      s.RunAction(A::kSpecifyDns);
      EXPECT_EQ(s.Rows(), SpecifyDnsRows(m));
      EXPECT_EQ(s.Commands(), SpecifyDnsCommands(m));
    }
    {
      ConnectionSetup s;
      s.Open(m.scenario);
      s.RunAction(A::kSetDhcp);
      EXPECT_EQ(s.Rows(), SetDhcpRows(m));
    }
    {
      ConnectionSetup s;
      s.Open(m.scenario);
      // Flush DNS is started with a click and is expected to write only the empty row and one
      // verdict, on every machine.
      s.Click(A::kFlushDns);
      EXPECT_EQ(s.Rows(), (Lines{"", "Flushing DNS - Success"}));
    }
  }
}

// The flush-failure recording is German too, so the Failed verdict has to come from the tool's
// result rather than from recognising English words.
TEST(LocalizedSystems, AFlushThatFailsIsStillAFailure) {
  ConnectionSetup s;
  s.Open("xp-german-flush-failure");
  s.Click(A::kFlushDns);
  EXPECT_EQ(s.Rows(), (Lines{"", "Flushing DNS - Failed"}));
}

// netsh answers a name it does not know in the system's language; the exit code tells.
TEST(LocalizedSystems, AnInterfaceNetshRefusesFails) {
  ConnectionSetup s;
  s.Open("xp-german");
  // The adapter is added after Open and is not in the recording. Its two rows are expected to fail
  // while "LAN-Verbindung" still succeeds, and the completion row still follows.
  s.h.network_adapters.adapters.push_back(
      NetworkAdapter{"Drahtlose Netzwerkverbindung", false, {}, AdapterKind::kDedicated});
  s.RunAction(A::kSetDhcp);
  EXPECT_EQ(s.Rows(),
            (Lines{"", "Setting DHCP Started", "Setting DHCP for \"LAN-Verbindung\" - Success",
                   "Setting \"LAN-Verbindung\" to use DHCP for DNS - Success",
                   "Setting DHCP for \"Drahtlose Netzwerkverbindung\" - Failed",
                   "Setting \"Drahtlose Netzwerkverbindung\" to use DHCP for DNS - Failed", "Setting DHCP Completed"}));
}

}  // namespace
}  // namespace kx::test
