#include "system/network_facts.h"

#include <gtest/gtest.h>

#include "platform/virtual_event_loop.h"
#include "support/fake_platform.h"
#include "support/fake_system_platform.h"
#include "support/recorded_console.h"

namespace kx {
namespace {

using recorded::RecordedConsoleRunner;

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
    VirtualEventLoop loop;
    RecordedConsoleRunner runner(c.scenario);
    ConsoleRunner console(loop, runner);
    EXPECT_EQ(GetDefaultGateway(console), c.gateway) << c.scenario;
    EXPECT_EQ(runner.commands(), std::vector<std::string>{"ipconfig.exe"});
  }
}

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

TEST(PingReply, NeverPassesOptionsOrExtraArgumentsToPing) {
  VirtualEventLoop loop;
  test::FakeProcessRunner runner;
  ConsoleRunner console(loop, runner);
  for (const char* host : {"", "-t 10.0.0.1", "10.0.0.1 -t", "-t", "/t", "10.0.0.1\" -n 100", "a&b", "host\tname"}) {
    EXPECT_EQ(PingReplyPercent(console, host), 0) << host;
  }
  EXPECT_TRUE(runner.commands.empty());
  // Names, addresses and scoped IPv6 addresses are passed on as they are.
  runner.outputs["ping.exe fe80::1%12"] = "    Packets: Sent = 4, Received = 4, Lost = 0\r\n";
  EXPECT_EQ(PingReplyPercent(console, "fe80::1%12"), 100);
  EXPECT_EQ(PingReplyPercent(console, "mail-1.isp_host.example"), 0);
  EXPECT_EQ(runner.commands.back(), "ping.exe mail-1.isp_host.example");
}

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

TEST(LocalAddresses, EveryAddressOfTheTrimmedHostNameInOrder) {
  test::FakeHostAddresses hosts;
  hosts.host_name = "  PC-1  ";
  hosts.hosts["PC-1"] = {std::string("\xC0\xA8\x00\x05", 4), std::string("\x0A\x00\x00\xFF", 4)};
  EXPECT_EQ(GetLocalAddresses(hosts), (std::vector<std::string>{"192.168.0.5", "10.0.0.255"}));
  EXPECT_EQ(hosts.looked_up, std::vector<std::string>{"PC-1"});
}

TEST(LocalAddresses, EmptyOnAnyFailure) {
  test::FakeHostAddresses hosts;
  EXPECT_TRUE(GetLocalAddresses(hosts).empty());  // the name has no entry
  hosts.host_name.reset();
  EXPECT_TRUE(GetLocalAddresses(hosts).empty());
  EXPECT_EQ(hosts.looked_up.size(), 1u);  // no look-up without a name
}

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
  EXPECT_EQ(GetOsName(os), "");
}

}  // namespace
}  // namespace kx
