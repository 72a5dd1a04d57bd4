// The recordings themselves, as the English tools print them (and a few that speak German).
// Written with plain line feeds; Recording() gives them the tools' CR LF. Placeholders of the ping
// recordings: {target} the "Pinging" line's target, {address} the answering address, {host} the
// host as given. {args} is the command line after the program name.

#include <utility>

#include "support/recorded_console.h"

namespace kx::recorded {
namespace {

// Where a host name "resolves" in the recordings: an address reserved for documentation.
constexpr std::string_view kNameAddress = "192.0.2.80";

// ---------------------------------------------------------------------------------------------
// Windows 98 and ME (the same ipconfig.exe; Windows 95 has none).

constexpr std::string_view kWin98Ipconfig = R"(
Windows 98 IP Configuration

0 Ethernet adapter :

        IP Address. . . . . . . . . : 0.0.0.0
        Subnet Mask . . . . . . . . : 0.0.0.0
        Default Gateway . . . . . . : 

1 Ethernet adapter :

        IP Address. . . . . . . . . : 192.168.0.5
        Subnet Mask . . . . . . . . : 255.255.255.0
        Default Gateway . . . . . . : 192.168.0.1
)";

constexpr std::string_view kWin98ReleaseAll = R"(
Windows 98 IP Configuration

0 Ethernet adapter :

        IP Address. . . . . . . . . : 0.0.0.0
        Subnet Mask . . . . . . . . : 0.0.0.0
        Default Gateway . . . . . . : 

1 Ethernet adapter :

        IP Address. . . . . . . . . : 0.0.0.0
        Subnet Mask . . . . . . . . : 0.0.0.0
        Default Gateway . . . . . . : 
)";

constexpr std::string_view kWin98RenewAllFailed = R"(
Windows 98 IP Configuration

DHCP Server unavailable: Renewing adapter 1 failed.

0 Ethernet adapter :

        IP Address. . . . . . . . . : 0.0.0.0
        Subnet Mask . . . . . . . . : 0.0.0.0
        Default Gateway . . . . . . : 

1 Ethernet adapter :

        IP Address. . . . . . . . . : 0.0.0.0
        Subnet Mask . . . . . . . . : 0.0.0.0
        Default Gateway . . . . . . : 
)";

constexpr std::string_view kWin98Usage = R"(
Windows 98 IP Configuration

Command line options:
        /All - Display detailed information.
        /Batch [file] - Write to file or ./WINIPCFG.OUT
        /renew_all - Renew all adapters.
        /release_all - Release all adapters.
        /renew N - Renew adapter N.
        /release N - Release adapter N.
)";

constexpr std::string_view kWin98Ping4of4 = R"(
Pinging {target} with 32 bytes of data:

Reply from {address}: bytes=32 time=1ms TTL=128
Reply from {address}: bytes=32 time<10ms TTL=128
Reply from {address}: bytes=32 time<10ms TTL=128
Reply from {address}: bytes=32 time<10ms TTL=128

Ping statistics for {address}:
    Packets: Sent = 4, Received = 4, Lost = 0 (0% loss),
Approximate round trip times in milli-seconds:
    Minimum = 0ms, Maximum =  1ms, Average =  0ms
)";

constexpr std::string_view kWin98Ping0of4 = R"(
Pinging {target} with 32 bytes of data:

Request timed out.
Request timed out.
Request timed out.
Request timed out.

Ping statistics for {address}:
    Packets: Sent = 4, Received = 0, Lost = 4 (100% loss),
Approximate round trip times in milli-seconds:
    Minimum = 0ms, Maximum =  0ms, Average =  0ms
)";

constexpr std::string_view kWin98PingUnknown = R"(Unknown host {host}.
)";

// ---------------------------------------------------------------------------------------------
// Windows 2000.

constexpr std::string_view kWin2000Ipconfig = R"(
Windows 2000 IP Configuration


Ethernet adapter Local Area Connection:

        Connection-specific DNS Suffix  . : 
        IP Address. . . . . . . . . . . . : 192.168.0.10
        Subnet Mask . . . . . . . . . . . : 255.255.255.0
        Default Gateway . . . . . . . . . : 192.168.0.1
)";

constexpr std::string_view kWin2000Release = R"(
Windows 2000 IP Configuration


Ethernet adapter Local Area Connection:

        Connection-specific DNS Suffix  . : 
        IP Address. . . . . . . . . . . . : 0.0.0.0
        Subnet Mask . . . . . . . . . . . : 0.0.0.0
        Default Gateway . . . . . . . . . : 
)";

constexpr std::string_view kWin2000FlushDns = R"(
Windows 2000 IP Configuration

        Successfully flushed the DNS Resolver Cache.
)";

constexpr std::string_view kWin2000Ping4of4 = R"(
Pinging {target} with 32 bytes of data:

Reply from {address}: bytes=32 time<10ms TTL=64
Reply from {address}: bytes=32 time<10ms TTL=64
Reply from {address}: bytes=32 time<10ms TTL=64
Reply from {address}: bytes=32 time<10ms TTL=64

Ping statistics for {address}:
    Packets: Sent = 4, Received = 4, Lost = 0 (0% loss),
Approximate round trip times in milli-seconds:
    Minimum = 0ms, Maximum =  0ms, Average =  0ms
)";

constexpr std::string_view kWin2000Ping2of4 = R"(
Pinging {target} with 32 bytes of data:

Reply from {address}: bytes=32 time=10ms TTL=64
Request timed out.
Reply from {address}: bytes=32 time=20ms TTL=64
Request timed out.

Ping statistics for {address}:
    Packets: Sent = 4, Received = 2, Lost = 2 (50% loss),
Approximate round trip times in milli-seconds:
    Minimum = 10ms, Maximum =  20ms, Average =  7ms
)";

constexpr std::string_view kWin2000PingUnknown = R"(Unknown host {host}.
)";

constexpr std::string_view kWin2000Interfaces = R"(
Admin State    State          Type             Interface Name
-------------------------------------------------------------------------
Enabled        Connected      Dedicated        Local Area Connection
Enabled        Connected      Internal         Internal
Enabled        Connected      Loopback         Loopback
)";

// ---------------------------------------------------------------------------------------------
// Windows XP.

constexpr std::string_view kXpIpconfig = R"(
Windows IP Configuration


Ethernet adapter Local Area Connection:

        Connection-specific DNS Suffix  . : 
        IP Address. . . . . . . . . . . . : 192.168.1.101
        Subnet Mask . . . . . . . . . . . : 255.255.255.0
        Default Gateway . . . . . . . . . : 192.168.1.1

Ethernet adapter Wireless Network Connection:

        Media State . . . . . . . . . . . : Media disconnected
)";

// An adapter that configured itself (no DHCP answer, so no gateway) before the one with a gateway.
constexpr std::string_view kXpIpconfigTwoAdapters = R"(
Windows IP Configuration


Ethernet adapter Local Area Connection 2:

        Connection-specific DNS Suffix  . : 
        Autoconfiguration IP Address. . . : 169.254.23.5
        Subnet Mask . . . . . . . . . . . : 255.255.0.0
        Default Gateway . . . . . . . . . : 

PPP adapter Larkspur Dial-up:

        Connection-specific DNS Suffix  . : 
        IP Address. . . . . . . . . . . . : 10.64.12.7
        Subnet Mask . . . . . . . . . . . : 255.255.255.255
        Default Gateway . . . . . . . . . : 10.64.12.7
)";

constexpr std::string_view kXpIpconfigNoGateway = R"(
Windows IP Configuration


Ethernet adapter Local Area Connection:

        Connection-specific DNS Suffix  . : 
        Autoconfiguration IP Address. . . : 169.254.23.5
        Subnet Mask . . . . . . . . . . . : 255.255.0.0
        Default Gateway . . . . . . . . . : 

Ethernet adapter Wireless Network Connection:

        Media State . . . . . . . . . . . : Media disconnected
)";

constexpr std::string_view kXpIpconfigDisconnected = R"(
Windows IP Configuration


Ethernet adapter Local Area Connection:

        Media State . . . . . . . . . . . : Media disconnected
)";

constexpr std::string_view kXpRelease = R"(
Windows IP Configuration


Ethernet adapter Local Area Connection:

        Connection-specific DNS Suffix  . : 
        IP Address. . . . . . . . . . . . : 0.0.0.0
        Subnet Mask . . . . . . . . . . . : 0.0.0.0
        Default Gateway . . . . . . . . . : 

Ethernet adapter Wireless Network Connection:

        Media State . . . . . . . . . . . : Media disconnected
)";

constexpr std::string_view kXpReleaseFailed = R"(
Windows IP Configuration


The operation failed as no adapter is in the state permissible for
this operation.
)";

// A renew that times out says so without the word the release and renew rule looks for.
constexpr std::string_view kXpRenewTimedOut = R"(
Windows IP Configuration

An error occurred while renewing interface Local Area Connection : unable to contact your DHCP server. Request has timed out.
)";

constexpr std::string_view kXpFlushDns = R"(
Windows IP Configuration

Successfully flushed the DNS Resolver Cache.
)";

constexpr std::string_view kXpFlushDnsFailed = R"(
Windows IP Configuration

Could not flush the DNS Resolver Cache: Function failed during execution.
)";

constexpr std::string_view kXpPing4of4 = R"(
Pinging {target} with 32 bytes of data:

Reply from {address}: bytes=32 time=1ms TTL=64
Reply from {address}: bytes=32 time<1ms TTL=64
Reply from {address}: bytes=32 time<1ms TTL=64
Reply from {address}: bytes=32 time<1ms TTL=64

Ping statistics for {address}:
    Packets: Sent = 4, Received = 4, Lost = 0 (0% loss),
Approximate round trip times in milli-seconds:
    Minimum = 0ms, Maximum = 1ms, Average = 0ms
)";

constexpr std::string_view kXpPing3of4 = R"(
Pinging {target} with 32 bytes of data:

Reply from {address}: bytes=32 time=38ms TTL=118
Reply from {address}: bytes=32 time=41ms TTL=118
Request timed out.
Reply from {address}: bytes=32 time=39ms TTL=118

Ping statistics for {address}:
    Packets: Sent = 4, Received = 3, Lost = 1 (25% loss),
Approximate round trip times in milli-seconds:
    Minimum = 38ms, Maximum = 41ms, Average = 39ms
)";

constexpr std::string_view kXpPing2of4 = R"(
Pinging {target} with 32 bytes of data:

Reply from {address}: bytes=32 time=2ms TTL=64
Request timed out.
Reply from {address}: bytes=32 time=3ms TTL=64
Request timed out.

Ping statistics for {address}:
    Packets: Sent = 4, Received = 2, Lost = 2 (50% loss),
Approximate round trip times in milli-seconds:
    Minimum = 2ms, Maximum = 3ms, Average = 2ms
)";

constexpr std::string_view kXpPing1of4 = R"(
Pinging {target} with 32 bytes of data:

Request timed out.
Request timed out.
Reply from {address}: bytes=32 time=512ms TTL=52
Request timed out.

Ping statistics for {address}:
    Packets: Sent = 4, Received = 1, Lost = 3 (75% loss),
Approximate round trip times in milli-seconds:
    Minimum = 512ms, Maximum = 512ms, Average = 512ms
)";

constexpr std::string_view kXpPing0of4 = R"(
Pinging {target} with 32 bytes of data:

Request timed out.
Request timed out.
Request timed out.
Request timed out.

Ping statistics for {address}:
    Packets: Sent = 4, Received = 0, Lost = 4 (100% loss),
)";

// The router's "unreachable" answers count as received, though nothing reached the host.
constexpr std::string_view kXpPingUnreachable = R"(
Pinging {target} with 32 bytes of data:

Reply from 192.168.1.1: Destination host unreachable.
Reply from 192.168.1.1: Destination host unreachable.
Reply from 192.168.1.1: Destination host unreachable.
Reply from 192.168.1.1: Destination host unreachable.

Ping statistics for {address}:
    Packets: Sent = 4, Received = 4, Lost = 0 (0% loss),
)";

constexpr std::string_view kXpPingUnknown =
    R"(Ping request could not find host {host}. Please check the name and try again.
)";

constexpr std::string_view kXpInterfaces = R"(
Admin State    State          Type             Interface Name
-------------------------------------------------------------------------
Enabled        Connected      Dedicated        Local Area Connection
Enabled        Disconnected   Dedicated        Wireless Network Connection
Enabled                       Internal         Internal
Enabled                       Loopback         Loopback

)";

constexpr std::string_view kXpInterfacesDialUpOnly = R"(
Admin State    State          Type             Interface Name
-------------------------------------------------------------------------
Enabled        Disconnected   Demand-dial      Larkspur Dial-up
Enabled                       Internal         Internal
Enabled                       Loopback         Loopback

)";

// Names that the user gave the connections, outside ASCII.
constexpr std::string_view kXpInterfacesAccented = R"(
Admin State    State          Type             Interface Name
-------------------------------------------------------------------------
Enabled        Connected      Dedicated        Réseau local
Enabled        Disconnected   Dedicated        Connexion réseau sans fil
Enabled                       Internal         Internal
Enabled                       Loopback         Loopback

)";

constexpr std::string_view kNetshOk = "Ok.\n\n";
constexpr std::string_view kNetshDhcpAlreadyEnabled = "DHCP is already enabled on this interface.\n\n";
constexpr std::string_view kNetshNoSuchInterface =
    "The filename, directory name, or volume label syntax is incorrect.\n\n";
constexpr std::string_view kNetshAlreadyInList = "The object is already in the list.\n\n";
constexpr std::string_view kNetshCommandNotFound = "The following command was not found: {args}.\n";

// ---------------------------------------------------------------------------------------------
// Windows 10 and 11 (the same formats).

constexpr std::string_view kWin10Ipconfig = R"(
Windows IP Configuration


Ethernet adapter Ethernet:

   Connection-specific DNS Suffix  . : home
   Link-local IPv6 Address . . . . . : fe80::8d4c:1f2a:6b3e:9a71%12
   IPv4 Address. . . . . . . . . . . : 192.168.1.23
   Subnet Mask . . . . . . . . . . . : 255.255.255.0
   Default Gateway . . . . . . . . . : 192.168.1.1

Wireless LAN adapter Wi-Fi:

   Media State . . . . . . . . . . . : Media disconnected
   Connection-specific DNS Suffix  . : 

Ethernet adapter Bluetooth Network Connection:

   Media State . . . . . . . . . . . : Media disconnected
   Connection-specific DNS Suffix  . : 
)";

// With an IPv6 router the link-local gateway comes first, the IPv4 one on a line of its own.
constexpr std::string_view kWin10IpconfigIpv6Gateway = R"(
Windows IP Configuration


Ethernet adapter Ethernet:

   Connection-specific DNS Suffix  . : home
   IPv6 Address. . . . . . . . . . . : 2001:db8:4f2a:1::17
   Link-local IPv6 Address . . . . . : fe80::8d4c:1f2a:6b3e:9a71%12
   IPv4 Address. . . . . . . . . . . : 192.168.1.23
   Subnet Mask . . . . . . . . . . . : 255.255.255.0
   Default Gateway . . . . . . . . . : fe80::1%12
                                       192.168.1.1
)";

constexpr std::string_view kWin10IpconfigDisconnected = R"(
Windows IP Configuration


Ethernet adapter Ethernet:

   Media State . . . . . . . . . . . : Media disconnected
   Connection-specific DNS Suffix  . : 

Wireless LAN adapter Wi-Fi:

   Media State . . . . . . . . . . . : Media disconnected
   Connection-specific DNS Suffix  . : 
)";

constexpr std::string_view kWin10Release = R"(
Windows IP Configuration


Ethernet adapter Ethernet:

   Connection-specific DNS Suffix  . : 
   Link-local IPv6 Address . . . . . : fe80::8d4c:1f2a:6b3e:9a71%12
   Default Gateway . . . . . . . . . : 

Wireless LAN adapter Wi-Fi:

   Media State . . . . . . . . . . . : Media disconnected
   Connection-specific DNS Suffix  . : 
)";

constexpr std::string_view kWin10ReleaseFailed = R"(
Windows IP Configuration

The operation failed as no adapter is in the state permissible for
this operation.
)";

constexpr std::string_view kWin10Ping4of4 = R"(
Pinging {target} with 32 bytes of data:
Reply from {address}: bytes=32 time=2ms TTL=64
Reply from {address}: bytes=32 time=1ms TTL=64
Reply from {address}: bytes=32 time=3ms TTL=64
Reply from {address}: bytes=32 time=1ms TTL=64

Ping statistics for {address}:
    Packets: Sent = 4, Received = 4, Lost = 0 (0% loss),
Approximate round trip times in milli-seconds:
    Minimum = 1ms, Maximum = 3ms, Average = 1ms
)";

// IPv6 answers carry no size and no TTL.
constexpr std::string_view kWin10PingIpv64of4 = R"(
Pinging {target} with 32 bytes of data:
Reply from {address}: time=1ms
Reply from {address}: time<1ms
Reply from {address}: time<1ms
Reply from {address}: time<1ms

Ping statistics for {address}:
    Packets: Sent = 4, Received = 4, Lost = 0 (0% loss),
Approximate round trip times in milli-seconds:
    Minimum = 0ms, Maximum = 1ms, Average = 0ms
)";

constexpr std::string_view kWin10Ping2of4 = R"(
Pinging {target} with 32 bytes of data:
Reply from {address}: bytes=32 time=24ms TTL=57
Request timed out.
Request timed out.
Reply from {address}: bytes=32 time=26ms TTL=57

Ping statistics for {address}:
    Packets: Sent = 4, Received = 2, Lost = 2 (50% loss),
Approximate round trip times in milli-seconds:
    Minimum = 24ms, Maximum = 26ms, Average = 25ms
)";

constexpr std::string_view kWin10Ping0of4 = R"(
Pinging {target} with 32 bytes of data:
Request timed out.
Request timed out.
Request timed out.
Request timed out.

Ping statistics for {address}:
    Packets: Sent = 4, Received = 0, Lost = 4 (100% loss),
)";

constexpr std::string_view kWin10PingUnreachable = R"(
Pinging {target} with 32 bytes of data:
Reply from 192.168.1.23: Destination host unreachable.
Reply from 192.168.1.23: Destination host unreachable.
Reply from 192.168.1.23: Destination host unreachable.
Reply from 192.168.1.23: Destination host unreachable.

Ping statistics for {address}:
    Packets: Sent = 4, Received = 4, Lost = 0 (0% loss),
)";

constexpr std::string_view kWin10Interfaces = R"(
Admin State    State          Type             Interface Name
-------------------------------------------------------------------------
Enabled        Connected      Dedicated        Ethernet
Disabled       Disconnected   Dedicated        Ethernet 2
Enabled        Disconnected   Dedicated        Wi-Fi

)";

constexpr std::string_view kWin10DnsNotValidated = "The configured DNS server is incorrect or does not exist.\n\n";

constexpr std::string_view kWin10IpReset = R"(Resetting Compartment Forwarding, OK!
Resetting Compartment, OK!
Resetting Control Protocol, OK!
Resetting Echo Sequence Request, OK!
Resetting Global, OK!
Resetting Interface, OK!
Resetting Anycast Address, OK!
Resetting Multicast Address, OK!
Resetting Unicast Address, OK!
Resetting Neighbor, OK!
Resetting Path, OK!
Resetting Potential, OK!
Resetting Prefix Policy, OK!
Resetting Proxy Neighbor, OK!
Resetting Route, OK!
Resetting Site Prefix, OK!
Resetting Subinterface, OK!
Resetting Wakeup Pattern, OK!
Resetting Resolve Neighbor, OK!
Resetting , OK!
Restart the computer to complete this action.

)";

// ---------------------------------------------------------------------------------------------
// German Windows XP: the same tools in another language.

constexpr std::string_view kGermanIpconfig = R"(
Windows-IP-Konfiguration


Ethernetadapter LAN-Verbindung:

        Verbindungsspezifisches DNS-Suffix: 
        IP-Adresse. . . . . . . . . . . . : 192.168.178.20
        Subnetzmaske. . . . . . . . . . . : 255.255.255.0
        Standardgateway . . . . . . . . . : 192.168.178.1
)";

constexpr std::string_view kGermanPing4of4 = R"(
Ping wird ausgeführt für {target} mit 32 Bytes Daten:

Antwort von {address}: Bytes=32 Zeit<1ms TTL=64
Antwort von {address}: Bytes=32 Zeit<1ms TTL=64
Antwort von {address}: Bytes=32 Zeit<1ms TTL=64
Antwort von {address}: Bytes=32 Zeit<1ms TTL=64

Ping-Statistik für {address}:
    Pakete: Gesendet = 4, Empfangen = 4, Verloren = 0 (0% Verlust),
Ca. Zeitangaben in Millisek.:
    Minimum = 0ms, Maximum = 0ms, Mittelwert = 0ms
)";

constexpr std::string_view kGermanInterfaces = R"(
Administratorstatus Status         Typ              Schnittstellenname
-------------------------------------------------------------------------
Aktiviert      Verbunden      Dediziert        LAN-Verbindung
Aktiviert                     Intern           Intern
Aktiviert                     Loopback         Loopback

)";

constexpr std::string_view kGermanFlushDns = R"(
Windows-IP-Konfiguration

Der DNS-Auflösungscache wurde geleert.
)";

constexpr std::string_view kGermanNetshOk = "OK.\n\n";

constexpr std::pair<std::string_view, std::string_view> kRecordings[] = {
    {"win98/ipconfig", kWin98Ipconfig},
    {"win98/release_all", kWin98ReleaseAll},
    {"win98/renew_all", kWin98Ipconfig},
    {"win98/renew_all-failed", kWin98RenewAllFailed},
    {"win98/usage", kWin98Usage},
    {"win98/ping-4of4", kWin98Ping4of4},
    {"win98/ping-0of4", kWin98Ping0of4},
    {"win98/ping-unknown", kWin98PingUnknown},
    {"win2000/ipconfig", kWin2000Ipconfig},
    {"win2000/release", kWin2000Release},
    {"win2000/renew", kWin2000Ipconfig},
    {"win2000/flushdns", kWin2000FlushDns},
    {"win2000/ping-4of4", kWin2000Ping4of4},
    {"win2000/ping-2of4", kWin2000Ping2of4},
    {"win2000/ping-unknown", kWin2000PingUnknown},
    {"win2000/interfaces", kWin2000Interfaces},
    {"xp/ipconfig", kXpIpconfig},
    {"xp/ipconfig-two-adapters", kXpIpconfigTwoAdapters},
    {"xp/ipconfig-no-gateway", kXpIpconfigNoGateway},
    {"xp/ipconfig-disconnected", kXpIpconfigDisconnected},
    {"xp/release", kXpRelease},
    {"xp/release-failed", kXpReleaseFailed},
    {"xp/renew", kXpIpconfig},
    {"xp/renew-timed-out", kXpRenewTimedOut},
    {"xp/flushdns", kXpFlushDns},
    {"xp/flushdns-failed", kXpFlushDnsFailed},
    {"xp/ping-4of4", kXpPing4of4},
    {"xp/ping-3of4", kXpPing3of4},
    {"xp/ping-2of4", kXpPing2of4},
    {"xp/ping-1of4", kXpPing1of4},
    {"xp/ping-0of4", kXpPing0of4},
    {"xp/ping-unreachable", kXpPingUnreachable},
    {"xp/ping-unknown", kXpPingUnknown},
    {"xp/interfaces", kXpInterfaces},
    {"xp/interfaces-dial-up-only", kXpInterfacesDialUpOnly},
    {"xp/interfaces-accented", kXpInterfacesAccented},
    {"netsh/ok", kNetshOk},
    {"netsh/dhcp-already-enabled", kNetshDhcpAlreadyEnabled},
    {"netsh/no-such-interface", kNetshNoSuchInterface},
    {"netsh/already-in-list", kNetshAlreadyInList},
    {"netsh/command-not-found", kNetshCommandNotFound},
    {"win10/ipconfig", kWin10Ipconfig},
    {"win10/ipconfig-ipv6-gateway", kWin10IpconfigIpv6Gateway},
    {"win10/ipconfig-disconnected", kWin10IpconfigDisconnected},
    {"win10/release-failed", kWin10ReleaseFailed},
    {"win10/ping-4of4", kWin10Ping4of4},
    {"win10/ping-ipv6-4of4", kWin10PingIpv64of4},
    {"win10/ping-2of4", kWin10Ping2of4},
    {"win10/ping-0of4", kWin10Ping0of4},
    {"win10/ping-unreachable", kWin10PingUnreachable},
    {"win10/interfaces", kWin10Interfaces},
    {"win10/dns-not-validated", kWin10DnsNotValidated},
    {"win10/ip-reset", kWin10IpReset},
    {"xp-german/ipconfig", kGermanIpconfig},
    {"xp-german/ping-4of4", kGermanPing4of4},
    {"xp-german/interfaces", kGermanInterfaces},
    {"xp-german/flushdns", kGermanFlushDns},
    {"xp-german/netsh-ok", kGermanNetshOk},
    {"win10/release", kWin10Release},
};

bool IsDottedAddress(std::string_view host) {
  int dots = 0;
  for (char c : host) {
    if (c == '.') {
      ++dots;
    } else if (c < '0' || c > '9') {
      return false;
    }
  }
  return dots == 3;
}

void ReplaceAll(std::string& text, std::string_view placeholder, std::string_view value) {
  for (auto at = text.find(placeholder); at != std::string::npos; at = text.find(placeholder, at + value.size())) {
    text.replace(at, placeholder.size(), value);
  }
}

std::optional<std::string_view> RawRecording(std::string_view name) {
  for (const auto& [key, text] : kRecordings) {
    if (key == name) return text;
  }
  return std::nullopt;
}

}  // namespace

std::optional<std::string> Recording(std::string_view name, std::string_view host) {
  const auto raw = RawRecording(name);
  if (!raw) return std::nullopt;
  std::string text;
  for (char c : *raw) {
    if (c == '\n') text += '\r';
    text += c;
  }
  // An address (IPv4 dotted, or IPv6 with its colons) is pinged as it stands; a name is shown
  // with the address it resolved to.
  const bool address_given = IsDottedAddress(host) || host.find(':') != std::string_view::npos;
  const std::string address = address_given ? std::string(host) : std::string(kNameAddress);
  const std::string target = address_given ? std::string(host) : std::string(host) + " [" + address + "]";
  ReplaceAll(text, "{target}", target);
  ReplaceAll(text, "{address}", address);
  ReplaceAll(text, "{host}", host);
  return text;
}

std::vector<std::string_view> RecordingNames() {
  std::vector<std::string_view> names;
  for (const auto& entry : kRecordings) names.push_back(entry.first);
  return names;
}

}  // namespace kx::recorded
