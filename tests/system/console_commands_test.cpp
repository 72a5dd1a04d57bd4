/*
 * Pins the exact command lines the console command builders produce, so a change in quoting or
 * arguments fails here. The first test compares built lines with expected text, including how
 * folders with spaces are quoted and how quotes are removed from interface names. The second
 * checks that the DNS builders return no command for any address that is not a dotted quad.
 */
#include "system/console_commands.h"

#include <gtest/gtest.h>

namespace kx {
namespace {

TEST(ConsoleCommands, CommandLinesAsTheToolsReceiveThem) {
  // A folder without spaces goes unquoted after "int ip reset"; a folder with spaces gets the
  // whole log path in quotes. Each builder that takes an address returns an optional, hence the
  // value() calls.
  const std::pair<std::string, std::string> cases[] = {
      {PingCommand("www.larkspur.example"), "ping.exe www.larkspur.example"},
      {ReleaseCommand(true), "ipconfig.exe /release"},
      {RenewCommand(true), "ipconfig.exe /renew"},
      {ReleaseCommand(false), "ipconfig.exe /release_all"},
      {RenewCommand(false), "ipconfig.exe /renew_all"},
      {SetStaticDnsCommand("Local Area Connection", "10.0.0.1").value(),
       R"(netsh.exe interface ip set dns name="Local Area Connection" source=static addr=10.0.0.1)"},
      {AddDnsCommand("Local Area Connection", "10.0.0.2").value(),
       R"(netsh.exe interface ip add dns name="Local Area Connection" addr=10.0.0.2)"},
      {AddDnsCommand("LAN", "255.255.255.0").value(), R"(netsh.exe interface ip add dns name="LAN" addr=255.255.255.0)"},
      {SetAddressDhcpCommand("Wi-Fi"), R"(netsh.exe interface ip set address name="Wi-Fi" source=dhcp)"},
      {SetDnsDhcpCommand("Wi-Fi"), R"(netsh.exe interface ip set dns name="Wi-Fi" dhcp)"},
      {ReinstallTcpIpCommand("C:\\TEMP\\"), "netsh.exe int ip reset C:\\TEMP\\tcpreinstall.log"},
      {ReinstallTcpIpCommand("C:\\Documents and Settings\\Ann\\Local Settings\\Temp\\"),
       "netsh.exe int ip reset \"C:\\Documents and Settings\\Ann\\Local Settings\\Temp\\tcpreinstall.log\""},
      // A quote in a name could otherwise end it early and add arguments of its own.
      {SetDnsDhcpCommand("LAN\" source=static addr=6.6.6.6 \""),
       R"(netsh.exe interface ip set dns name="LAN source=static addr=6.6.6.6 " dhcp)"},
  };
  for (const auto& [built, expected] : cases) EXPECT_EQ(built, expected);
  EXPECT_STREQ(kIpconfigCommand, "ipconfig.exe");
  EXPECT_STREQ(kShowInterfacesCommand, "netsh.exe int show int");
  EXPECT_STREQ(kFlushDnsCommand, "ipconfig.exe /flushdns");
  EXPECT_STREQ(kResetInterfacesCommand, "netsh.exe interface reset all");
  EXPECT_STREQ(kResetRoutingCommand, "netsh.exe routing reset all");
  EXPECT_STREQ(kNetDiagnosticsCommand, "netsh.exe diag gui");
}

// The dialog lets only dotted quads through; the builders do not take its word for it.
TEST(ConsoleCommands, DnsAddressesOtherThanDottedQuadsBuildNoCommand) {
  // The rejected addresses cover too few and too many parts, a part above 255 or of four digits,
  // negative and hex parts, empty parts, blanks at either end, and trailing text that would add a
  // command or an argument.
  for (const char* address : {"", "10.0.0", "10.0.0.1.2", "10.0.0.256", "10.0.0.1 && del x", "10.0.0.1 addr=6.6.6.6",
                              "1.2.3.-4", "1.2.3.4 ", " 1.2.3.4", "1..2.3", "0x1.2.3.4", "1234.1.1.1", "1.2.3.4."}) {
    EXPECT_FALSE(SetStaticDnsCommand("LAN", address).has_value()) << address;
    EXPECT_FALSE(AddDnsCommand("LAN", address).has_value()) << address;
  }
  // Leading zeros are allowed, and 0 and 255 are the bounds of each part.
  for (const char* address : {"0.0.0.0", "192.168.001.010", "255.255.255.255"}) {
    EXPECT_TRUE(IsDottedQuad(address)) << address;
  }
}

}  // namespace
}  // namespace kx
