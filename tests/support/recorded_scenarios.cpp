// Scenarios: which recording each tool prints for each command line on one machine. A scenario
// lists its own rows and names the system it builds on; the first matching row wins, the
// scenario's own rows before its system's.

#include <algorithm>
#include <cctype>
#include <utility>

#include "support/recorded_console.h"

namespace kx::recorded {
namespace {

// Argument patterns: "*" matches any run of characters; letters match in any case. Two whole
// patterns for ping hosts: "<address>" (a dotted address) and "<name>" (anything else).
struct Row {
  // Compared exactly against the name from ToolName, which is lower-cased and has any ".exe"
  // removed, so rows must spell tools in lower case without the extension.
  std::string_view tool;
  // An empty pattern matches only a command with no arguments after trimming, which is how the
  // bare "ipconfig" rows differ from "/release" and the rest.
  std::string_view pattern;
  std::string_view recording;  // empty: the tool prints nothing
  // Returned even when the recording is empty, so a row can fail silently: a nonzero code with no
  // text.
  int exit_code = 0;
  // Copied into the Reply as it stands; only the xp-on-standard-error scenario sets it.
  bool to_standard_error = false;
};

// A named machine whose rows are tried before those of the scenario named in base, then that
// scenario's base, and so on up the chain.
struct Scenario {
  std::string_view name;
  // Looked up by name through FindScenario; a name that finds no scenario ends the chain just as
  // an empty one does.
  std::string_view base;  // empty for a system of its own
  // May be empty, as for winme and win11, which then answer exactly as their base does.
  std::vector<Row> rows;
  // Facts() walks the same base chain and returns the first facts it finds, so a derived scenario
  // can override the machine picture or inherit it.
  std::optional<MachineFacts> facts;  // none: the base's
};

// Builds an adapter in member order; the defaults give a dedicated adapter with no gateway, which
// is how Offline and the unplugged wireless adapters are written.
NetworkAdapter Adapter(std::string name, bool connected, std::vector<std::string> gateways = {},
                       AdapterKind kind = AdapterKind::kDedicated) {
  return NetworkAdapter{std::move(name), connected, std::move(gateways), kind};
}

// A localized machine on its network: the resolution and provider hosts resolve to the address
// the ping recordings show for names, which answers; so do the gateway and the DNS servers.
MachineFacts Online(std::vector<NetworkAdapter> adapters, std::vector<std::string> dns_servers,
                    const std::string& own_address, std::vector<std::pair<std::string, int>> echoes) {
  // Names start empty here and are filled on the next line; the echo list given by the caller
  // keeps its order, and the provider hosts' entry is appended after it.
  MachineFacts facts{std::move(adapters), std::move(dns_servers), {}, std::move(echoes)};
  // The machine's own name resolves to the address passed in, and both provider hosts resolve to
  // one shared address, matching the ping rows that name those hosts.
  facts.names = {{"PC-1", own_address}, {"www.larkspur.example", "192.0.2.80"}, {"mail.larkspur.example", "192.0.2.80"}};
  // Echo counts line up with the ping recordings: for example, xp-french passes its gateway with
  // 2, matching its ping-2of4 row, while this shared address always gets 4.
  facts.echoes.emplace_back("192.0.2.80", 4);
  return facts;
}

// The same machine with its cable out: no link, no gateway, no name resolves, nothing answers.
MachineFacts Offline(const std::vector<std::string>& names, std::vector<std::string> dns_servers,
                     std::string loopback) {
  // Starts from a default-constructed value, so the echo list stays empty and nothing answers a
  // ping.
  MachineFacts facts;
  // Every named adapter is disconnected and has no gateway, whatever it was in the online twin.
  for (const std::string& name : names) facts.adapters.push_back(Adapter(name, false));
  // The loopback adapter goes last and is the only connected one.
  facts.adapters.push_back(Adapter(std::move(loopback), true, {}, AdapterKind::kLoopback));
  facts.dns_servers = std::move(dns_servers);
  // Only the machine's own name resolves, and only to the loopback address; the provider hosts are
  // absent, so they do not resolve.
  facts.names = {{"PC-1", "127.0.0.1"}};
  return facts;
}

// Loopback adapter names shared by the facts of every XP and Windows 10 family scenario that
// builds its own facts.
constexpr char kXpLoopback[] = "MS TCP Loopback interface";
constexpr char kWin10Loopback[] = "Loopback Pseudo-Interface 1";

constexpr std::string_view kLan = R"("Local Area Connection")";

// Scenario table built once on first call, as a function-local static, and returned by reference;
// the Scenario pointers handed out by FindScenario point into it for the rest of the run.
const std::vector<Scenario>& Scenarios() {
  static const std::vector<Scenario> scenarios = {
      // Windows 95: ping only; ipconfig and netsh do not exist, which reads as no output.
      {"win95", "", {
          {"ipconfig", "*", ""},
          {"netsh", "*", ""},
          {"ping", "*.invalid", "win98/ping-unknown", 1},
          {"ping", "*", "win98/ping-4of4"},
      }},
      {"win98", "", {
          {"ipconfig", "", "win98/ipconfig"},
          {"ipconfig", "/release_all", "win98/release_all"},
          {"ipconfig", "/renew_all", "win98/renew_all"},
          {"ipconfig", "*", "win98/usage"},
          {"netsh", "*", ""},
          {"ping", "*.invalid", "win98/ping-unknown", 1},
          {"ping", "*", "win98/ping-4of4"},
      }},
      {"winme", "win98", {}},
      {"win98-renew-failure", "win98", {
          {"ipconfig", "/renew_all", "win98/renew_all-failed", 1},
      }},
      {"win98-unreachable", "win98", {
          {"ping", "<address>", "win98/ping-0of4", 1},
      }},
      {"win2000", "", {
          {"ipconfig", "", "win2000/ipconfig"},
          {"ipconfig", "/release", "win2000/release"},
          {"ipconfig", "/renew", "win2000/renew"},
          {"ipconfig", "/flushdns", "win2000/flushdns"},
          {"netsh", "int show int", "win2000/interfaces"},
          {"netsh", R"(interface ip set dns name="Local Area Connection" *)", "netsh/ok"},
          {"netsh", R"(interface ip add dns name="Local Area Connection" *)", "netsh/ok"},
          {"netsh", R"(interface ip set address name="Local Area Connection" source=dhcp)", "netsh/ok"},
          {"netsh", "interface ip * name=*", "netsh/no-such-interface", 1},
          {"netsh", "interface reset all", ""},
          {"netsh", "routing reset all", ""},
          {"netsh", "*", "netsh/command-not-found", 1},
          {"ping", "*.invalid", "win2000/ping-unknown", 1},
          {"ping", "*", "win2000/ping-4of4"},
      }},
      {"win2000-lossy", "win2000", {
          {"ping", "<address>", "win2000/ping-2of4"},
      }},
      {"win2000-reset-refused", "win2000", {
          {"netsh", "interface reset all", "netsh/command-not-found", 1},
      }},
      {"xp", "", {
          {"ipconfig", "", "xp/ipconfig"},
          {"ipconfig", "/release", "xp/release"},
          {"ipconfig", "/renew", "xp/renew"},
          {"ipconfig", "/flushdns", "xp/flushdns"},
          {"netsh", "int show int", "xp/interfaces"},
          {"netsh", R"(interface ip set dns name="Local Area Connection" *)", "netsh/ok"},
          {"netsh", R"(interface ip set dns name="Wireless Network Connection" *)", "netsh/ok"},
          {"netsh", R"(interface ip add dns name="Local Area Connection" *)", "netsh/ok"},
          {"netsh", R"(interface ip add dns name="Wireless Network Connection" *)", "netsh/ok"},
          {"netsh", R"(interface ip set address name="Local Area Connection" source=dhcp)", "netsh/ok"},
          {"netsh", R"(interface ip set address name="Wireless Network Connection" source=dhcp)", "netsh/ok"},
          {"netsh", "interface ip * name=*", "netsh/no-such-interface", 1},
          {"netsh", "int ip reset *", ""},
          {"netsh", "diag gui", ""},
          {"netsh", "*", "netsh/command-not-found", 1},
          {"ping", "*.invalid", "xp/ping-unknown", 1},
          {"ping", "*", "xp/ping-4of4"},
      }},
      {"xp-two-adapters", "xp", {
          {"ipconfig", "", "xp/ipconfig-two-adapters"},
      }},
      {"xp-no-gateway", "xp", {
          {"ipconfig", "", "xp/ipconfig-no-gateway"},
      }},
      // Cable out: no gateway, no leases, names do not resolve, addresses do not answer.
      {"xp-disconnected", "xp", {
          {"ipconfig", "", "xp/ipconfig-disconnected"},
          {"ipconfig", "/release", "xp/release-failed", 1},
          {"ipconfig", "/renew", "xp/release-failed", 1},
          {"ping", "<name>", "xp/ping-unknown", 1},
          {"ping", "*", "xp/ping-0of4", 1},
      }},
      // The gateway answers two echoes of four, names one, other addresses three.
      {"xp-lossy", "xp", {
          {"ping", "192.168.1.1", "xp/ping-2of4"},
          {"ping", "*.invalid", "xp/ping-unknown", 1},
          {"ping", "<name>", "xp/ping-1of4"},
          {"ping", "*", "xp/ping-3of4"},
      }},
      {"xp-gateway-unreachable", "xp", {
          {"ping", "192.168.1.1", "xp/ping-0of4", 1},
      }},
      {"xp-host-unreachable", "xp", {
          {"ping", "<address>", "xp/ping-unreachable"},
      }},
      {"xp-renew-timeout", "xp", {
          {"ipconfig", "/renew", "xp/renew-timed-out", 1},
      }},
      {"xp-flush-failure", "xp", {
          {"ipconfig", "/flushdns", "xp/flushdns-failed", 1},
      }},
      {"xp-already-dhcp", "xp", {
          {"netsh", "interface ip set address name=* source=dhcp", "netsh/dhcp-already-enabled", 1},
      }},
      {"xp-dns-already-listed", "xp", {
          {"netsh", "interface ip add dns *", "netsh/already-in-list", 1},
      }},
      {"xp-dial-up-only", "xp", {
          {"netsh", "int show int", "xp/interfaces-dial-up-only"},
      }},
      {"xp-accented", "xp", {
          {"netsh", "int show int", "xp/interfaces-accented"},
          {"netsh", R"(interface ip set dns name="Réseau local" *)", "netsh/ok"},
          {"netsh", R"(interface ip add dns name="Réseau local" *)", "netsh/ok"},
          {"netsh", R"(interface ip set address name="Réseau local" source=dhcp)", "netsh/ok"},
          {"netsh", R"(interface ip set dns name="Connexion réseau sans fil" *)", "netsh/ok"},
          {"netsh", R"(interface ip add dns name="Connexion réseau sans fil" *)", "netsh/ok"},
          {"netsh", R"(interface ip set address name="Connexion réseau sans fil" source=dhcp)", "netsh/ok"},
      }},
      {"xp-german", "", {
          {"ipconfig", "", "xp-german/ipconfig"},
          {"ipconfig", "/release", "xp-german/release"},
          {"ipconfig", "/renew", "xp-german/ipconfig"},
          {"ipconfig", "/flushdns", "xp-german/flushdns"},
          {"netsh", "int show int", "xp-german/interfaces"},
          {"netsh", R"(interface ip * name="LAN-Verbindung" *)", "xp-german/netsh-ok"},
          {"netsh", "interface ip * name=*", "xp-german/netsh-no-such-interface", 1},
          {"netsh", "int ip reset *", ""},
          {"netsh", "diag gui", ""},
          {"netsh", "*", "xp-german/netsh-command-not-found", 1},
          {"ping", "192.168.178.1", "xp-german/ping-4of4"},
          {"ping", "www.larkspur.example", "xp-german/ping-4of4"},
          {"ping", "mail.larkspur.example", "xp-german/ping-4of4"},
          {"ping", "<name>", "xp-german/ping-unknown", 1},
          {"ping", "*", "xp-german/ping-0of4", 1},
      }, Online({Adapter("LAN-Verbindung", true, {"192.168.178.1"}),
                 Adapter(kXpLoopback, true, {}, AdapterKind::kLoopback)},
                {"192.168.178.1"}, "192.168.178.20", {{"192.168.178.1", 4}})},
      {"xp-german-disconnected", "xp-german", {
          {"ipconfig", "", "xp-german/ipconfig-disconnected"},
          {"ipconfig", "/release", "xp-german/release-failed", 1},
          {"ipconfig", "/renew", "xp-german/release-failed", 1},
          {"ping", "<name>", "xp-german/ping-unknown", 1},
          {"ping", "*", "xp-german/ping-0of4", 1},
      }, Offline({"LAN-Verbindung"}, {"192.168.178.1"}, kXpLoopback)},
      {"xp-german-flush-failure", "xp-german", {
          {"ipconfig", "/flushdns", "xp-german/flushdns-failed", 1},
      }},
      {"win10-german", "", {
          {"ipconfig", "", "win10-german/ipconfig"},
          {"ipconfig", "/release", "win10-german/release"},
          {"ipconfig", "/renew", "win10-german/ipconfig"},
          {"ipconfig", "/flushdns", "win10-german/flushdns"},
          {"netsh", "int show int", "win10-german/interfaces"},
          {"netsh", R"(interface ip * name="Ethernet" *)", ""},
          {"netsh", R"(interface ip * name="WLAN" *)", ""},
          {"netsh", "interface ip * name=*", "xp-german/netsh-no-such-interface", 1},
          {"netsh", "int ip reset *", ""},
          {"netsh", "*", "xp-german/netsh-command-not-found", 1},
          {"ping", "192.168.178.1", "win10-german/ping-4of4"},
          {"ping", "www.larkspur.example", "win10-german/ping-4of4"},
          {"ping", "mail.larkspur.example", "win10-german/ping-4of4"},
          {"ping", "<name>", "xp-german/ping-unknown", 1},
          {"ping", "*", "win10-german/ping-0of4", 1},
      }, Online({Adapter("Ethernet", true, {"192.168.178.1"}), Adapter("WLAN", false),
                 Adapter(kWin10Loopback, true, {}, AdapterKind::kLoopback)},
                {"192.168.178.1"}, "192.168.178.23", {{"192.168.178.1", 4}})},
      {"win10-german-disconnected", "win10-german", {
          {"ipconfig", "", "win10-german/ipconfig-disconnected"},
          {"ipconfig", "/release", "win10-german/release-failed", 1},
          {"ipconfig", "/renew", "win10-german/release-failed", 1},
          {"ping", "<name>", "xp-german/ping-unknown", 1},
          {"ping", "*", "win10-german/ping-0of4", 1},
      }, Offline({"Ethernet", "WLAN"}, {"192.168.178.1"}, kWin10Loopback)},
      // The gateway is on a lossy line: two echoes of four come back.
      {"xp-french", "", {
          {"ipconfig", "", "xp-french/ipconfig"},
          {"ipconfig", "/release", "xp-french/release"},
          {"ipconfig", "/renew", "xp-french/ipconfig"},
          {"ipconfig", "/flushdns", "xp-french/flushdns"},
          {"netsh", "int show int", "xp-french/interfaces"},
          {"netsh", R"(interface ip * name="Connexion au réseau local" *)", "netsh/ok"},
          {"netsh", R"(interface ip * name="Connexion réseau sans fil" *)", "netsh/ok"},
          {"netsh", "interface ip * name=*", "xp-french/netsh-no-such-interface", 1},
          {"netsh", "int ip reset *", ""},
          {"netsh", "diag gui", ""},
          {"netsh", "*", "xp-french/netsh-command-not-found", 1},
          {"ping", "192.168.1.254", "xp-french/ping-2of4"},
          {"ping", "www.larkspur.example", "xp-french/ping-4of4"},
          {"ping", "mail.larkspur.example", "xp-french/ping-4of4"},
          {"ping", "<name>", "xp-french/ping-unknown", 1},
          {"ping", "*", "xp-french/ping-0of4", 1},
      }, Online({Adapter("Connexion au réseau local", true, {"192.168.1.254"}),
                 Adapter("Connexion réseau sans fil", false), Adapter(kXpLoopback, true, {}, AdapterKind::kLoopback)},
                {"192.168.1.254"}, "192.168.1.34", {{"192.168.1.254", 2}})},
      {"xp-french-disconnected", "xp-french", {
          {"ipconfig", "", "xp-french/ipconfig-disconnected"},
          {"ipconfig", "/release", "xp-french/release-failed", 1},
          {"ipconfig", "/renew", "xp-french/release-failed", 1},
          {"ping", "<name>", "xp-french/ping-unknown", 1},
          {"ping", "*", "xp-french/ping-0of4", 1},
      }, Offline({"Connexion au réseau local", "Connexion réseau sans fil"}, {"192.168.1.254"}, kXpLoopback)},
      {"win10-french", "", {
          {"ipconfig", "", "win10-french/ipconfig"},
          {"ipconfig", "/release", "win10-french/release"},
          {"ipconfig", "/renew", "win10-french/ipconfig"},
          {"ipconfig", "/flushdns", "win10-french/flushdns"},
          {"netsh", "int show int", "win10-french/interfaces"},
          {"netsh", R"(interface ip * name="Ethernet" *)", ""},
          {"netsh", R"(interface ip * name="Wi-Fi" *)", ""},
          {"netsh", "interface ip * name=*", "xp-french/netsh-no-such-interface", 1},
          {"netsh", "int ip reset *", ""},
          {"netsh", "*", "xp-french/netsh-command-not-found", 1},
          {"ping", "192.168.1.254", "win10-french/ping-4of4"},
          {"ping", "www.larkspur.example", "win10-french/ping-4of4"},
          {"ping", "mail.larkspur.example", "win10-french/ping-4of4"},
          {"ping", "<name>", "xp-french/ping-unknown", 1},
          {"ping", "*", "win10-french/ping-0of4", 1},
      }, Online({Adapter("Ethernet", true, {"192.168.1.254"}), Adapter("Wi-Fi", false),
                 Adapter(kWin10Loopback, true, {}, AdapterKind::kLoopback)},
                {"192.168.1.254"}, "192.168.1.34", {{"192.168.1.254", 4}})},
      {"win10-french-disconnected", "win10-french", {
          {"ipconfig", "", "win10-french/ipconfig-disconnected"},
          {"ipconfig", "/release", "win10-french/release-failed", 1},
          {"ipconfig", "/renew", "win10-french/release-failed", 1},
          {"ping", "<name>", "xp-french/ping-unknown", 1},
          {"ping", "*", "win10-french/ping-0of4", 1},
      }, Offline({"Ethernet", "Wi-Fi"}, {"192.168.1.254"}, kWin10Loopback)},
      {"xp-spanish", "", {
          {"ipconfig", "", "xp-spanish/ipconfig"},
          {"ipconfig", "/release", "xp-spanish/release"},
          {"ipconfig", "/renew", "xp-spanish/ipconfig"},
          {"ipconfig", "/flushdns", "xp-spanish/flushdns"},
          {"netsh", "int show int", "xp-spanish/interfaces"},
          {"netsh", R"(interface ip * name="Conexión de área local" *)", "xp-spanish/netsh-ok"},
          {"netsh", "interface ip * name=*", "xp-spanish/netsh-no-such-interface", 1},
          {"netsh", "int ip reset *", ""},
          {"netsh", "diag gui", ""},
          {"netsh", "*", "xp-spanish/netsh-command-not-found", 1},
          {"ping", "192.168.1.1", "xp-spanish/ping-4of4"},
          {"ping", "www.larkspur.example", "xp-spanish/ping-4of4"},
          {"ping", "mail.larkspur.example", "xp-spanish/ping-4of4"},
          {"ping", "<name>", "xp-spanish/ping-unknown", 1},
          {"ping", "*", "xp-spanish/ping-0of4", 1},
      }, Online({Adapter("Conexión de área local", true, {"192.168.1.1"}),
                 Adapter(kXpLoopback, true, {}, AdapterKind::kLoopback)},
                {"192.168.1.1"}, "192.168.1.35", {{"192.168.1.1", 4}})},
      {"xp-spanish-disconnected", "xp-spanish", {
          {"ipconfig", "", "xp-spanish/ipconfig-disconnected"},
          {"ipconfig", "/release", "xp-spanish/release-failed", 1},
          {"ipconfig", "/renew", "xp-spanish/release-failed", 1},
          {"ping", "<name>", "xp-spanish/ping-unknown", 1},
          {"ping", "*", "xp-spanish/ping-0of4", 1},
      }, Offline({"Conexión de área local"}, {"192.168.1.1"}, kXpLoopback)},
      // The provider's two DNS servers: the second answers one echo of four.
      {"win10-spanish", "", {
          {"ipconfig", "", "win10-spanish/ipconfig"},
          {"ipconfig", "/release", "win10-spanish/release"},
          {"ipconfig", "/renew", "win10-spanish/ipconfig"},
          {"ipconfig", "/flushdns", "win10-spanish/flushdns"},
          {"netsh", "int show int", "win10-spanish/interfaces"},
          {"netsh", R"(interface ip * name="Ethernet" *)", ""},
          {"netsh", R"(interface ip * name="Wi-Fi" *)", ""},
          {"netsh", "interface ip * name=*", "xp-spanish/netsh-no-such-interface", 1},
          {"netsh", "int ip reset *", ""},
          {"netsh", "*", "xp-spanish/netsh-command-not-found", 1},
          {"ping", "192.168.1.1", "win10-spanish/ping-4of4"},
          {"ping", "198.51.100.53", "win10-spanish/ping-4of4"},
          {"ping", "198.51.100.54", "win10-spanish/ping-1of4"},
          {"ping", "www.larkspur.example", "win10-spanish/ping-4of4"},
          {"ping", "mail.larkspur.example", "win10-spanish/ping-4of4"},
          {"ping", "<name>", "xp-spanish/ping-unknown", 1},
          {"ping", "*", "win10-spanish/ping-0of4", 1},
      }, Online({Adapter("Ethernet", true, {"192.168.1.1"}), Adapter("Wi-Fi", false),
                 Adapter(kWin10Loopback, true, {}, AdapterKind::kLoopback)},
                {"198.51.100.53", "198.51.100.54"}, "192.168.1.35",
                {{"192.168.1.1", 4}, {"198.51.100.53", 4}, {"198.51.100.54", 1}})},
      {"win10-spanish-disconnected", "win10-spanish", {
          {"ipconfig", "", "win10-spanish/ipconfig-disconnected"},
          {"ipconfig", "/release", "win10-spanish/release-failed", 1},
          {"ipconfig", "/renew", "win10-spanish/release-failed", 1},
          {"ping", "<name>", "xp-spanish/ping-unknown", 1},
          {"ping", "*", "win10-spanish/ping-0of4", 1},
      }, Offline({"Ethernet", "Wi-Fi"}, {"198.51.100.53", "198.51.100.54"}, kWin10Loopback)},
      // Not a real tool's habit: every answer on standard error, for tests of the runner.
      {"xp-on-standard-error", "xp", {
          {"ipconfig", "", "xp/ipconfig", 0, true},
      }},
      {"win10", "", {
          {"ipconfig", "", "win10/ipconfig"},
          {"ipconfig", "/release", "win10/release"},
          {"ipconfig", "/renew", "win10/ipconfig"},
          {"ipconfig", "/flushdns", "xp/flushdns"},
          {"netsh", "int show int", "win10/interfaces"},
          {"netsh", R"(interface ip set dns name="Ethernet" *)", ""},
          {"netsh", R"(interface ip set dns name="Ethernet 2" *)", ""},
          {"netsh", R"(interface ip set dns name="Wi-Fi" *)", ""},
          {"netsh", R"(interface ip add dns name="Ethernet" *)", ""},
          {"netsh", R"(interface ip add dns name="Ethernet 2" *)", ""},
          {"netsh", R"(interface ip add dns name="Wi-Fi" *)", ""},
          {"netsh", R"(interface ip set address name="Ethernet" source=dhcp)", "netsh/dhcp-already-enabled", 1},
          {"netsh", R"(interface ip set address name="Ethernet 2" source=dhcp)", ""},
          {"netsh", R"(interface ip set address name="Wi-Fi" source=dhcp)", ""},
          {"netsh", "interface ip * name=*", "netsh/no-such-interface", 1},
          {"netsh", "int ip reset *", "win10/ip-reset"},
          {"netsh", "*", "netsh/command-not-found", 1},
          {"ping", "*.invalid", "xp/ping-unknown", 1},
          {"ping", "*:*", "win10/ping-ipv6-4of4"},
          {"ping", "*", "win10/ping-4of4"},
      }},
      {"win11", "win10", {}},
      {"win10-ipv6-gateway", "win10", {
          {"ipconfig", "", "win10/ipconfig-ipv6-gateway"},
      }},
      {"win10-lossy", "win10", {
          {"ping", "<address>", "win10/ping-2of4"},
      }},
      {"win10-host-unreachable", "win10", {
          {"ping", "<address>", "win10/ping-unreachable"},
      }},
      // Cable out and no wireless network: as xp-disconnected.
      {"win10-disconnected", "win10", {
          {"ipconfig", "", "win10/ipconfig-disconnected"},
          {"ipconfig", "/release", "win10/release-failed", 1},
          {"ipconfig", "/renew", "win10/release-failed", 1},
          {"ping", "<name>", "xp/ping-unknown", 1},
          {"ping", "*", "win10/ping-0of4", 1},
      }},
      {"win10-dns-not-validated", "win10", {
          {"netsh", "interface ip set dns * source=static *", "win10/dns-not-validated", 1},
      }},
  };
  // The same object on every call, so pointers into it and views of its strings remain valid.
  return scenarios;
}

// Linear search in table order that returns the first scenario with that name, or null for an
// unknown name.
const Scenario* FindScenario(std::string_view name) {
  for (const Scenario& s : Scenarios()) {
    if (s.name == name) return &s;
  }
  return nullptr;
}

// The cast to unsigned char keeps bytes at or above 0x80, such as the UTF-8 bytes of "Réseau
// local", from reaching tolower as negative values. In the default C locale only ASCII letters
// change.
char Folded(char c) { return static_cast<char>(std::tolower(static_cast<unsigned char>(c))); }

// Recursive glob: each "*" tries every split point from zero characters up to the whole remaining
// text; any other character must equal the next text character after case folding. Example:
// "*.invalid" against "host.INVALID" fails for skips 0 to 3 and succeeds at skip 4. There is no
// single-character wildcard, so "?" matches only itself.
bool GlobMatches(std::string_view pattern, std::string_view text) {
  // An exhausted pattern succeeds only if the text is exhausted too, so a pattern without a
  // trailing "*" must cover the whole argument string.
  if (pattern.empty()) return text.empty();
  if (pattern.front() == '*') {
    // Uses "<=" so the star may also swallow the rest of the text; a trailing "*" therefore
    // matches the empty remainder.
    for (std::size_t skip = 0; skip <= text.size(); ++skip) {
      if (GlobMatches(pattern.substr(1), text.substr(skip))) return true;
    }
    return false;
  }
  return !text.empty() && Folded(pattern.front()) == Folded(text.front()) &&
         GlobMatches(pattern.substr(1), text.substr(1));
}

bool IsDotted(std::string_view host) {
  int dots = 0;
  for (char c : host) {
    if (c == '.') ++dots;
    else if (!std::isdigit(static_cast<unsigned char>(c))) return false;
  }
  return dots == 3;
}

// The two angle-bracket patterns are whole-string tests and are never globbed. Empty arguments
// match neither of them, so a bare "ping" falls through to the "*" row. An IPv6 address is not
// dotted and so counts as a <name>: in win10-disconnected it gets xp/ping-unknown before the
// inherited "*:*" row is reached.
bool RowMatches(const Row& row, std::string_view tool, std::string_view arguments) {
  if (row.tool != tool) return false;
  if (row.pattern == "<address>") return IsDotted(arguments);
  if (row.pattern == "<name>") return !arguments.empty() && !IsDotted(arguments);
  return GlobMatches(row.pattern, arguments);
}

// Lower-cases the whole name first, so "PING.EXE" becomes "ping". The size check leaves a bare
// ".exe" unchanged rather than emptying it.
std::string ToolName(std::string_view tool) {
  std::string name;
  for (char c : tool) name += Folded(c);
  if (name.size() > 4 && name.compare(name.size() - 4, 4, ".exe") == 0) name.resize(name.size() - 4);
  return name;
}

// Strips only spaces and tabs from both ends; other whitespace, such as a newline, stays in the
// text and affects matching.
std::string_view TrimmedBlanks(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
  return text;
}

}  // namespace

// Returns nullopt for an unknown scenario, a Reply with tool_exists false when no row in the whole
// chain matches, and otherwise the first matching row's reply. Arguments are trimmed before
// matching, so " /renew " matches "/renew".
std::optional<Reply> Answer(std::string_view scenario_name, std::string_view tool_text, std::string_view arguments) {
  const Scenario* scenario = FindScenario(scenario_name);
  if (scenario == nullptr) return std::nullopt;
  // The caller may pass a raw program name; folding it here lets "IPCONFIG.EXE" and "ipconfig"
  // find the same rows.
  const std::string tool = ToolName(tool_text);
  arguments = TrimmedBlanks(arguments);
  // Walks the scenario, then its base, then that base's base, stopping at an empty base or one
  // whose name finds no scenario. Example: xp-german-flush-failure answers /flushdns from its own
  // row and every other command from xp-german.
  for (; scenario != nullptr; scenario = scenario->base.empty() ? nullptr : FindScenario(scenario->base)) {
    for (const Row& row : scenario->rows) {
      if (!RowMatches(row, tool, arguments)) continue;
      Reply reply;
      reply.exit_code = row.exit_code;
      reply.to_standard_error = row.to_standard_error;
      // An empty recording name means the tool runs but prints nothing, so the text stays empty
      // while the exit code and stream still come from the row.
      if (!row.recording.empty()) {
        // A recording that cannot be loaded yields empty text rather than an error, so the reply
        // still carries the row's exit code.
        reply.text = Recording(row.recording, arguments).value_or("");
        constexpr std::string_view kArgs = "{args}";
        // After each substitution the search resumes past the inserted arguments. If the arguments
        // themselves contain "{args}", they are not rescanned and the loop still ends.
        for (auto at = reply.text.find(kArgs); at != std::string::npos;
             at = reply.text.find(kArgs, at + arguments.size())) {
          reply.text.replace(at, kArgs.size(), arguments);
        }
      }
      return reply;
    }
  }
  // Without any matching row the tool counts as absent, which differs from a row with an empty
  // recording. In win95, for example, ipconfig "exists" and prints nothing.
  Reply missing;
  missing.tool_exists = false;
  return missing;
}

// Returns the nearest facts along the base chain. The result is nullopt for an unknown name and
// for chains with no facts at all, such as xp, win10 and everything built on them.
std::optional<MachineFacts> Facts(std::string_view scenario_name) {
  for (const Scenario* scenario = FindScenario(scenario_name); scenario != nullptr;
       scenario = scenario->base.empty() ? nullptr : FindScenario(scenario->base)) {
    if (scenario->facts) return scenario->facts;
  }
  return std::nullopt;
}

// Names in table order, as views into the static table, so they stay valid for the whole run.
std::vector<std::string_view> ScenarioNames() {
  std::vector<std::string_view> names;
  for (const Scenario& s : Scenarios()) names.push_back(s.name);
  return names;
}

// Splits a command line into program and arguments, keeps only the three recorded tools, and turns
// the scenario's Answer into a ConsoleRun. Any other tool, or an answer with no matching row,
// gives a default-constructed ConsoleRun.
ConsoleRun RecordedConsoleRunner::Run(const std::string& command_line) {
  // Every command line is recorded before any parsing, including those for tools that are then
  // refused.
  commands_.push_back(command_line);
  std::string_view rest = TrimmedBlanks(command_line);
  std::string_view program;
  // A quoted program path may contain blanks. Arguments begin after the closing quote, and an
  // unclosed quote makes the rest of the line the program with no arguments.
  if (!rest.empty() && rest.front() == '"') {
    const auto close = rest.find('"', 1);
    program = rest.substr(1, close == std::string_view::npos ? std::string_view::npos : close - 1);
    rest = close == std::string_view::npos ? std::string_view() : rest.substr(close + 1);
  } else {
    // Unquoted, the program ends at the first space or tab. The arguments keep their leading
    // blank, which Answer trims away.
    const auto blank = rest.find_first_of(" \t");
    program = rest.substr(0, blank);
    rest = blank == std::string_view::npos ? std::string_view() : rest.substr(blank);
  }
  const auto slash = program.find_last_of("\\/");
  if (slash != std::string_view::npos) program.remove_prefix(slash + 1);
  const std::string tool = ToolName(program);
  // Only the three recorded tools are passed on to the scenario; any other program returns a
  // default-constructed ConsoleRun.
  if (tool != "ipconfig" && tool != "netsh" && tool != "ping") return {};
  const auto reply = Answer(scenario_, tool, rest);
  // Both an unknown scenario and a tool with no matching row end up as a default-constructed
  // ConsoleRun.
  if (!reply || !reply->tool_exists) return {};
  // The exit code is cast to the unsigned 32-bit field, and the reply's to_standard_error flag is
  // not passed on here.
  return ConsoleRun{true, reply->text, static_cast<std::uint32_t>(reply->exit_code)};
}

}  // namespace kx::recorded
