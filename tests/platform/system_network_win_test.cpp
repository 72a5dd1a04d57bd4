// The network facts over the system's own tools and services under Wine: its real "ping.exe", its
// socket service, adapter list and echo service. Runs only in the sandbox (label "network"): every
// name but the sandbox's own gets NXDOMAIN there, and only the loopback interface exists.

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>

#include "platform/win32/event_loop_win.h"
#include "platform/win32/system_platform_win.h"
#include "support/recorded_console.h"
#include "system/network_facts.h"

namespace kx {
namespace {

bool IsDottedQuad(const std::string& text) {
  int dots = 0;
  for (char c : text) {
    if (c == '.')
      ++dots;
    else if (!std::isdigit(static_cast<unsigned char>(c)))
      return false;
  }
  return dots == 3;
}

TEST(SystemPing, LoopbackAnswersEveryEcho) {
  Win32EventLoop loop;
  Win32ProcessRunner tools;
  ConsoleRunner runner(loop, tools);
  EXPECT_EQ(PingReplyPercent(runner, "127.0.0.1"), 100);
  EXPECT_EQ(PingReplyPercent(runner, "localhost"), 100);
}

TEST(SystemPing, ANameThatDoesNotResolveGivesNothing) {
  Win32EventLoop loop;
  Win32ProcessRunner tools;
  ConsoleRunner runner(loop, tools);
  EXPECT_EQ(PingReplyPercent(runner, "nosuch.invalid"), 0);
}

TEST(HostAddressesSource, LooksUpNamesThroughTheSocketService) {
  Win32HostAddresses hosts;
  const std::string loopback("\x7F\x00\x00\x01", 4);
  const auto localhost = hosts.AddressesOf("localhost");
  EXPECT_NE(std::find(localhost.begin(), localhost.end(), loopback), localhost.end());
  EXPECT_EQ(hosts.AddressesOf("www.kestrix.test"), std::vector<std::string>{loopback});
  EXPECT_TRUE(hosts.AddressesOf("nosuch.invalid").empty());
}

TEST(HostAddressesSource, LocalAddressesAreThoseOfTheHostName) {
  Win32HostAddresses hosts;
  const auto name = hosts.LocalHostName();
  ASSERT_TRUE(name.has_value());
  EXPECT_FALSE(name->empty());
  const auto addresses = GetLocalAddresses(hosts);
  for (const std::string& address : addresses) EXPECT_TRUE(IsDottedQuad(address)) << address;
}

// A German system's tools, whose words the console rules cannot read, over this system's own
// services: what the Connection Tools fall back to there.
struct GermanToolsOverTheSystem {
  Win32EventLoop loop;
  recorded::RecordedConsoleRunner tools{"xp-german"};
  ConsoleRunner console{loop, tools};
  Win32NetworkParameters parameters;
  Win32NetworkAdapters adapters;
  Win32IcmpEcho icmp;
  Win32HostAddresses hosts;
  NetworkSources sources{console, parameters, adapters, icmp, hosts};
};

TEST(SystemFallback, EchoesAnswerTheReachabilityQuestion) {
  GermanToolsOverTheSystem system;
  EXPECT_EQ(PingReplyPercent(system.sources, "127.0.0.1"), 100);
  EXPECT_EQ(PingReplyPercent(system.sources, "localhost"), 100);  // looked up, then echoed
  EXPECT_EQ(PingReplyPercent(system.sources, "nosuch.invalid"), 0);
  // No route leads there in the sandbox: the echoes fail at once, and nothing leaves the machine.
  EXPECT_EQ(PingReplyPercent(system.sources, "192.0.2.1"), 0);
}

TEST(SystemFallback, TheLoopbackIsNoGatewayAndNoInterfaceForNetsh) {
  GermanToolsOverTheSystem system;
  const std::vector<NetworkAdapter> listed = system.adapters.List();
  const auto loopback = std::find_if(listed.begin(), listed.end(),
                                     [](const NetworkAdapter& a) { return a.kind == AdapterKind::kLoopback; });
  ASSERT_NE(loopback, listed.end());
  EXPECT_TRUE(loopback->connected);
  EXPECT_TRUE(loopback->gateways.empty());
  // The sandbox has nothing else: no default route, no dedicated link.
  EXPECT_EQ(GetDefaultGateway(system.sources), "");
  EXPECT_TRUE(GetDedicatedInterfaces(system.sources).empty());
}

}  // namespace
}  // namespace kx
