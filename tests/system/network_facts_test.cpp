/*
 * Checks how the network facts are read: default gateway, ping reply percentage, dedicated
 * interface names, DNS servers, local addresses, computer name and OS name. Gateway, ping and
 * interface facts first run a console tool through a ConsoleRunner fed by a recorded machine's
 * output. The tests then show when the adapter list, ICMP echoes and host resolver held in
 * NetworkSources are used after that console reading. Each case builds a fresh machine, so the
 * commands, echo requests and look-ups it records belong to that case alone. The remaining facts
 * are read straight from their fake system service.
 */
#include "system/network_facts.h"

#include <gtest/gtest.h>

#include <thread>

#include "platform/virtual_event_loop.h"
#include "support/fake_platform.h"
#include "support/fake_system_platform.h"
#include "support/recorded_console.h"
#include "support/recorded_machine.h"

namespace kx {
namespace {

using recorded::RecordedConsoleRunner;

// One recorded machine: its console tools, and its system services as the recording states them
// (the localized systems) or as a test sets them.
struct Machine {
  // The scenario names both the console recording and the facts loaded into the four fake
  // services. The services are passed by reference and are already constructed when this body
  // runs, because members are built before the constructor body.
  explicit Machine(const char* scenario) : tools(scenario) {
    test::UseMachineFacts(scenario, {adapters, parameters, hosts, icmp});
  }

  VirtualEventLoop loop;
  RecordedConsoleRunner tools;
  // Declared after loop and tools because members are built in declaration order and the console
  // is given both.
  ConsoleRunner console{loop, tools};
  test::FakeNetworkParameters parameters;
  test::FakeNetworkAdapters adapters;
  test::FakeIcmpEcho icmp;
  test::FakeHostAddresses hosts;
  // Declared last because it takes the console and all four services declared above it.
  NetworkSources sources{console, parameters, adapters, icmp, hosts};
};

// Uses the console-only overload, which has no adapter list to fall back on. Scenarios whose
// ipconfig output gives no gateway, including the localized xp-german, therefore yield an empty
// string.
TEST(DefaultGateway, ReadsIpconfigOfEachSystem) {
  const struct {
    const char* scenario;
    const char* gateway;
  } cases[] = {
      {"win95", ""},  // no ipconfig at all
      {"win98", "192.168.0.1"},
      {"win2000", "192.168.0.1"},
      {"xp", "192.168.1.1"},
      {"xp-two-adapters", "10.64.12.7"},
      {"xp-no-gateway", ""},
      {"xp-german", ""},
      {"win11", "192.168.1.1"},
      {"win10-disconnected", ""},
  };
  for (const auto& c : cases) {
    // A fresh loop and runner per case keeps the command log from carrying over between scenarios.
    VirtualEventLoop loop;
    RecordedConsoleRunner runner(c.scenario);
    ConsoleRunner console(loop, runner);
    EXPECT_EQ(GetDefaultGateway(console), c.gateway) << c.scenario;
    // Exactly one ipconfig.exe command is expected even for win95, so the attempt is logged
    // although that system has no ipconfig.
    EXPECT_EQ(runner.commands(), std::vector<std::string>{"ipconfig.exe"});
  }
}

// The percentage is read from ping's recorded summary. An unknown host still runs ping and yields
// 0. The log shows one command per call, with the host appended after a single space.
TEST(PingReply, RunsPingForTheHostAndCountsAnswers) {
  VirtualEventLoop loop;
  RecordedConsoleRunner runner("xp-lossy");
  ConsoleRunner console(loop, runner);
  EXPECT_EQ(PingReplyPercent(console, "192.168.1.1"), 50);
  EXPECT_EQ(PingReplyPercent(console, "www.larkspur.example"), 25);
  EXPECT_EQ(PingReplyPercent(console, "10.0.0.138"), 75);
  EXPECT_EQ(PingReplyPercent(console, "nosuch.invalid"), 0);
  EXPECT_EQ(runner.commands(), (std::vector<std::string>{"ping.exe 192.168.1.1", "ping.exe www.larkspur.example",
                                                         "ping.exe 10.0.0.138", "ping.exe nosuch.invalid"}));
}

// Hosts that are empty, begin with an option sign, or contain spaces, tabs, quotes or shell
// characters yield 0.
TEST(PingReply, NeverPassesOptionsOrExtraArgumentsToPing) {
  VirtualEventLoop loop;
  test::FakeProcessRunner runner;
  ConsoleRunner console(loop, runner);
  for (const char* host : {"", "-t 10.0.0.1", "10.0.0.1 -t", "-t", "/t", "10.0.0.1\" -n 100", "a&b", "host\tname"}) {
    EXPECT_EQ(PingReplyPercent(console, host), 0) << host;
  }
  // The fake logs each command it is asked to run, so an empty log proves that none of the refused
  // hosts reached it.
  EXPECT_TRUE(runner.commands.empty());
  // Names, addresses and scoped IPv6 addresses are passed on as they are.
  runner.outputs["ping.exe fe80::1%12"] = "    Packets: Sent = 4, Received = 4, Lost = 0\r\n";
  EXPECT_EQ(PingReplyPercent(console, "fe80::1%12"), 100);
  // No output is set for this name, so the result is 0. The log still shows that the hyphen,
  // underscore and dots were passed through as given.
  EXPECT_EQ(PingReplyPercent(console, "mail-1.isp_host.example"), 0);
  EXPECT_EQ(runner.commands.back(), "ping.exe mail-1.isp_host.example");
}

// With the full NetworkSources, localized systems whose ipconfig text gives no gateway get one
// from the adapter list, while disconnected ones still give empty. ipconfig.exe stays the only
// command in every case, so the fallback never goes through the console.
TEST(DefaultGateway, TheConsoleFirstThenTheAdapterList) {
  const struct {
    const char* scenario;
    const char* gateway;
  } cases[] = {
      {"win95", ""},
      {"win98", "192.168.0.1"},
      {"win2000", "192.168.0.1"},
      {"xp", "192.168.1.1"},
      {"xp-two-adapters", "10.64.12.7"},
      {"xp-no-gateway", ""},
      {"win10-ipv6-gateway", "fe80::1%12"},
      {"win11", "192.168.1.1"},
      {"win10-disconnected", ""},
      {"xp-german", "192.168.178.1"},
      {"win10-german", "192.168.178.1"},
      {"xp-french", "192.168.1.254"},
      {"win10-french", "192.168.1.254"},
      {"xp-spanish", "192.168.1.1"},
      {"win10-spanish", "192.168.1.1"},
      {"xp-german-disconnected", ""},
      {"win10-french-disconnected", ""},
      {"xp-spanish-disconnected", ""},
  };
  for (const auto& c : cases) {
    Machine m(c.scenario);
    EXPECT_EQ(GetDefaultGateway(m.sources), c.gateway) << c.scenario;
    EXPECT_EQ(m.tools.commands(), std::vector<std::string>{"ipconfig.exe"}) << c.scenario;
  }
}

// xp's ipconfig names a gateway, so the adapter list's different gateway must not replace it.
TEST(DefaultGateway, TheAdapterListNeverOverrulesWhatIpconfigSays) {
  Machine m("xp");
  m.adapters.adapters = {{"Local Area Connection", true, {"10.9.9.9"}}};
  EXPECT_EQ(GetDefaultGateway(m.sources), "192.168.1.1");
}

// The disconnected adapter is skipped despite its gateway, and so is the connected one that has
// none. The first gateway of the demand-dial adapter comes next and is taken, so the LAN entry is
// never reached. xp-german's console gives no gateway, so clearing the list leaves nothing to fall
// back on.
TEST(DefaultGateway, FromTheFirstConnectedAdapterWithOne) {
  Machine m("xp-german");
  m.adapters.adapters = {
      {"Drahtlose Netzwerkverbindung", false, {"10.0.0.1"}},  // a stale lease on a dead link
      {"LAN-Verbindung 2", true, {}},
      {"DFÜ-Verbindung", true, {"10.64.12.7", "10.64.12.8"}, AdapterKind::kDemandDial},
      {"LAN-Verbindung", true, {"192.168.178.1"}},
  };
  EXPECT_EQ(GetDefaultGateway(m.sources), "10.64.12.7");
  m.adapters.adapters.clear();  // the service could not say
  EXPECT_EQ(GetDefaultGateway(m.sources), "");
}

// Each case gives the host, the expected percent, and how many ICMP echoes follow the console run.
// Where ping's summary is read, its percent stands and no echo is sent. Where it is not read, as
// in most localized scenarios, four echoes are sent and their successes give the percent, for
// example 2 of 4 giving 50. A host the resolver cannot find gets no echoes.
TEST(PingReply, TheConsoleSummaryFirstThenFourEchoes) {
  const struct {
    const char* scenario;
    const char* host;
    int percent;
    std::size_t echoes;
  } cases[] = {
      {"xp-lossy", "192.168.1.1", 50, 0},
      {"xp-lossy", "www.larkspur.example", 25, 0},
      // A summary that counts no answers is a reading; the echoes are not asked to overrule it.
      {"xp-gateway-unreachable", "192.168.1.1", 0, 0},
      {"win10-disconnected", "192.168.1.1", 0, 0},
      // ping found no such host and said so; nor does the resolver know it.
      {"xp", "nosuch.invalid", 0, 0},
      {"xp-german", "192.168.178.1", 100, 4},
      {"xp-german", "www.larkspur.example", 100, 4},
      {"xp-german", "nosuch.invalid", 0, 0},
      {"xp-german", "10.0.0.138", 0, 4},
      {"xp-french", "192.168.1.254", 50, 4},  // the lossy line
      {"win10-french", "mail.larkspur.example", 100, 4},
      {"xp-spanish", "192.168.1.1", 100, 4},
      {"win10-spanish", "198.51.100.53", 100, 4},
      {"win10-spanish", "198.51.100.54", 25, 4},
      {"win10-german", "192.168.178.1", 100, 4},
      {"win10-german-disconnected", "192.168.178.1", 0, 4},
      {"xp-spanish-disconnected", "www.larkspur.example", 0, 0},
  };
  for (const auto& c : cases) {
    Machine m(c.scenario);
    EXPECT_EQ(PingReplyPercent(m.sources, c.host), c.percent) << c.scenario << " " << c.host;
    EXPECT_EQ(m.tools.commands(), std::vector<std::string>{"ping.exe " + std::string(c.host)});
    // Requests() lists the echoes sent through the fake service, so zero shows that the console
    // reading was final or that no address was resolved.
    EXPECT_EQ(m.icmp.Requests().size(), c.echoes) << c.scenario << " " << c.host;
  }
}

// A name is resolved once through the host service. Each of the four echoes then goes to the
// resolved address, carrying a 32-byte payload and a 2000 ms timeout.
TEST(PingReply, EchoesLookLikePingsToTheResolvedAddress) {
  Machine m("xp-german");
  ASSERT_EQ(PingReplyPercent(m.sources, "mail.larkspur.example"), 100);
  const auto requests = m.icmp.Requests();
  ASSERT_EQ(requests.size(), 4u);
  for (const auto& request : requests) {
    EXPECT_EQ(request.address, test::EchoAddress("192.0.2.80"));
    EXPECT_EQ(request.data, "abcdefghijklmnopqrstuvwabcdefghi");
    EXPECT_EQ(request.timeout_ms, 2000u);
  }
  EXPECT_EQ(m.hosts.looked_up, std::vector<std::string>{"mail.larkspur.example"});
}

// Four answers are queued for the gateway address. The two with an unreachable status come from
// another address and are not counted, so 2 of the 4 echoes succeed and the result is 50.
TEST(PingReply, OnlyASuccessfulEchoCounts) {
  Machine m("xp-german");
  const std::uint32_t gateway = test::EchoAddress("10.0.0.1");
  EchoReply answered;
  answered.address = gateway;
  EchoReply router_says_unreachable;
  router_says_unreachable.address = test::EchoAddress("10.0.0.254");
  router_says_unreachable.status = 11003;  // IP_DEST_HOST_UNREACHABLE
  m.icmp.Answer(gateway, answered);
  m.icmp.Answer(gateway, router_says_unreachable);
  m.icmp.Answer(gateway, router_says_unreachable);
  m.icmp.Answer(gateway, answered);
  EXPECT_EQ(PingReplyPercent(m.sources, "10.0.0.1"), 50);
}

// Refused hosts are stopped before the console, the echo service and the resolver. An IPv6 literal
// gets neither an echo nor a look-up, because the echo service takes only a 32-bit address.
TEST(PingReply, NothingIsSentWhereNoIpv4AddressCanBeHad) {
  Machine m("xp-german");
  // Hosts ping may not be given reach neither ping nor the echo service nor the resolver.
  for (const char* host : {"-t 10.0.0.1", "", "a&b"}) EXPECT_EQ(PingReplyPercent(m.sources, host), 0) << host;
  EXPECT_TRUE(m.tools.commands().empty());
  // The echo service speaks IPv4 only; an IPv6 address is not looked up as a name.
  EXPECT_EQ(PingReplyPercent(m.sources, "fe80::1%12"), 0);
  EXPECT_TRUE(m.icmp.Requests().empty());
  EXPECT_TRUE(m.hosts.looked_up.empty());
}

// Each scenario runs netsh.exe int show int once. Where that listing is read, its names are used;
// otherwise the names come from the connected adapters. Dial-up-only, win98 and disconnected
// machines give an empty list.
TEST(DedicatedInterfaces, TheConsoleListFirstThenConnectedAdapters) {
  const struct {
    const char* scenario;
    std::vector<std::string> names;
  } cases[] = {
      {"win2000", {"Local Area Connection"}},
      {"xp", {"Local Area Connection", "Wireless Network Connection"}},
      {"xp-accented", {"Réseau local", "Connexion réseau sans fil"}},
      {"win10", {"Ethernet", "Ethernet 2", "Wi-Fi"}},
      {"xp-dial-up-only", {}},
      {"win98", {}},
      {"xp-german", {"LAN-Verbindung"}},
      {"win10-german", {"Ethernet"}},
      {"xp-french", {"Connexion au réseau local"}},
      {"win10-french", {"Ethernet"}},
      {"xp-spanish", {"Conexión de área local"}},
      {"win10-spanish", {"Ethernet"}},
      {"win10-spanish-disconnected", {}},
  };
  for (const auto& c : cases) {
    Machine m(c.scenario);
    EXPECT_EQ(GetDedicatedInterfaces(m.sources), c.names) << c.scenario;
    EXPECT_EQ(m.tools.commands(), std::vector<std::string>{"netsh.exe int show int"}) << c.scenario;
  }
}

// Loopback, tunnel and demand-dial adapters are dropped, as are a disconnected one and one with an
// empty name. Connected dedicated adapters are kept in list order, whether or not they have a
// gateway.
TEST(DedicatedInterfaces, OnlyDedicatedLinksThatAreUp) {
  Machine m("win10-german");
  m.adapters.adapters = {
      {"Loopback Pseudo-Interface 1", true, {}, AdapterKind::kLoopback},
      {"Ethernet", true, {"192.168.178.1"}},
      {"Teredo Tunneling Pseudo-Interface", true, {}, AdapterKind::kTunnel},
      {"Breitband", true, {}, AdapterKind::kDemandDial},
      {"WLAN", false, {}},
      {"", true, {}},
      {"Ethernet 2", true, {}},
  };
  EXPECT_EQ(GetDedicatedInterfaces(m.sources), (std::vector<std::string>{"Ethernet", "Ethernet 2"}));
}

// The adapter list and the echoes block; the window's thread only waits for them.
class ThreadRecordingAdapters : public NetworkAdapters {
 public:
  // Records the calling thread so the test can check that the listing ran somewhere other than the
  // test's own thread.
  std::vector<NetworkAdapter> List() const override {
    caller = std::this_thread::get_id();
    return {{"Ethernet", true, {"10.0.0.1"}}};
  }
  // Mutable because List() is const. A default-constructed id means List() was never called.
  mutable std::thread::id caller;
};

class ThreadRecordingEcho : public IcmpEcho {
 public:
  // Returns a default EchoReply, which the ping below counts as an answer, since the result is
  // 100.
  EchoReply SendEcho(std::uint32_t, const std::string&, std::uint32_t) override {
    callers.push_back(std::this_thread::get_id());
    return {};
  }
  std::vector<std::thread::id> callers;
};

// xp-german's console gives neither a gateway nor a readable ping summary, so both facts must come
// from these recording services. Every call they receive is checked to have run on a thread other
// than the test's.
TEST(NetworkFallbacks, RunOffTheWindowsThread) {
  Machine m("xp-german");
  ThreadRecordingAdapters adapters;
  ThreadRecordingEcho icmp;
  NetworkSources sources{m.console, m.parameters, adapters, icmp, m.hosts};
  EXPECT_EQ(GetDefaultGateway(sources), "10.0.0.1");
  EXPECT_EQ(PingReplyPercent(sources, "10.0.0.1"), 100);
  // Checking against the default id first proves that List() was called at all.
  EXPECT_NE(adapters.caller, std::thread::id());
  EXPECT_NE(adapters.caller, std::this_thread::get_id());
  ASSERT_EQ(icmp.callers.size(), 4u);
  for (const auto& caller : icmp.callers) EXPECT_NE(caller, std::this_thread::get_id());
}

// servers starts with a stale entry to show that the result replaces the list rather than adding
// to it. Of three configured servers, only the first two are kept.
TEST(DnsServers, TakesAtMostTheFirstTwoEntries) {
  test::FakeNetworkParameters parameters;
  std::vector<std::string> servers{"stale"};
  parameters.listing.entries = {"10.0.0.1", "10.0.0.2", "10.0.0.3"};
  EXPECT_TRUE(GetDnsServers(parameters, servers));
  EXPECT_EQ(servers, (std::vector<std::string>{"10.0.0.1", "10.0.0.2"}));

  parameters.listing.entries = {"10.0.0.9"};
  EXPECT_TRUE(GetDnsServers(parameters, servers));
  EXPECT_EQ(servers, std::vector<std::string>{"10.0.0.9"});

  // No server configured: the list's first entry is there, empty.
  parameters.listing.entries = {""};
  EXPECT_TRUE(GetDnsServers(parameters, servers));
  EXPECT_EQ(servers, std::vector<std::string>{""});

  // A size query that succeeds outright is as good as one that asks for a buffer.
  parameters.listing = {kNetworkSuccess, kNetworkSuccess, {"10.0.0.4"}};
  EXPECT_TRUE(GetDnsServers(parameters, servers));
}

// The listing fields are the size query's result, the data query's result, then the entries. Three
// inputs return false with the list cleared: an error other than buffer overflow on the size
// query, a second overflow on the data query, and success that brings no entries at all.
TEST(DnsServers, FalseAndEmptyWhenTheParametersCannotBeRead) {
  test::FakeNetworkParameters parameters;
  std::vector<std::string> servers{"stale"};
  parameters.listing = {232, kNetworkSuccess, {"10.0.0.1"}};  // ERROR_NO_DATA on the size query
  EXPECT_FALSE(GetDnsServers(parameters, servers));
  EXPECT_TRUE(servers.empty());
  parameters.listing = {kNetworkBufferOverflow, kNetworkBufferOverflow, {}};
  EXPECT_FALSE(GetDnsServers(parameters, servers));
  parameters.listing = {kNetworkBufferOverflow, kNetworkSuccess, {}};
  EXPECT_FALSE(GetDnsServers(parameters, servers));
}

// The host name is trimmed of surrounding spaces before the single look-up. Each returned raw
// address is written as dotted decimal, in the order the service gave.
TEST(LocalAddresses, EveryAddressOfTheTrimmedHostNameInOrder) {
  test::FakeHostAddresses hosts;
  hosts.host_name = "  PC-1  ";
  hosts.hosts["PC-1"] = {std::string("\xC0\xA8\x00\x05", 4), std::string("\x0A\x00\x00\xFF", 4)};
  EXPECT_EQ(GetLocalAddresses(hosts), (std::vector<std::string>{"192.168.0.5", "10.0.0.255"}));
  EXPECT_EQ(hosts.looked_up, std::vector<std::string>{"PC-1"});
}

// The first call looks up the fake's default name and finds no entry. After the name is reset, the
// second call must not add a look-up.
TEST(LocalAddresses, EmptyOnAnyFailure) {
  test::FakeHostAddresses hosts;
  EXPECT_TRUE(GetLocalAddresses(hosts).empty());  // the name has no entry
  hosts.host_name.reset();
  EXPECT_TRUE(GetLocalAddresses(hosts).empty());
  EXPECT_EQ(hosts.looked_up.size(), 1u);  // no look-up without a name
}

// The fake starts with the name PC-1. An absent name becomes the text "unknown".
TEST(ComputerNameText, NameOrUnknown) {
  test::FakeComputerName computer;
  EXPECT_EQ(GetComputerNameText(computer), "PC-1");
  computer.name.reset();
  EXPECT_EQ(GetComputerNameText(computer), "unknown");
}

TEST(OsName, EveryRowOfTheVersionTable) {
  const struct {
    std::uint32_t platform, major, minor, build;
    const char* name;
  } cases[] = {
      {0, 3, 10, 0, "Microsoft Win32s"},
      {1, 4, 0, 950, "Microsoft Windows 95"},
      {1, 3, 95, 0, "Microsoft Windows 95"},
      {1, 4, 10, 1998, "Microsoft Windows 98"},
      {1, 4, 90, 3000, "Microsoft Windows ME"},
      {1, 5, 0, 0, "Microsoft Windows 98"},
      {2, 3, 51, 1057, "Microsoft Windows NT"},
      {2, 4, 0, 1381, "Microsoft Windows NT"},
      {2, 5, 0, 2195, "Microsoft Windows 2000"},
      {2, 5, 1, 2600, "Microsoft Windows XP Build 2600"},
      {2, 5, 2, 3790, "Microsoft Windows 2000"},  // Server 2003 and XP x64
      {2, 6, 1, 7601, ""},
      {2, 10, 0, 22631, ""},
      {3, 10, 0, 0, ""},
  };
  test::FakeOsFacts os;
  for (const auto& c : cases) {
    os.version = {c.major, c.minor, c.build, c.platform, ""};
    EXPECT_EQ(GetOsName(os), c.name) << c.platform << " " << c.major << "." << c.minor;
  }
  // A version query that failed leaves everything zero.
  os.version = {};
  // Platform 0 alone is not enough for the Win32s name, since all-zero fields give empty.
  EXPECT_EQ(GetOsName(os), "");
}

}  // namespace
}  // namespace kx
