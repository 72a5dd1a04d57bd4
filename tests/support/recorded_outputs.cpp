// The recordings themselves, as the English, German, French and Spanish tools print them.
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

// A failed renew of all adapters: the error line naming adapter 1 sits between the header and the
// adapter blocks, and both blocks still show released, all-zero values, so the failure shows in
// the text as well as in the addresses.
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

// The option list Windows 98 prints instead of a configuration; it has no adapter blocks at all,
// so code that expects one after the header finds none.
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

// Windows 98 reports fast replies as time<10ms rather than <1ms, and puts two spaces after the
// equals sign of Maximum and Average, so the statistics cannot be read assuming a single space.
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

// Four timeouts on Windows 98 still end with the round-trip lines, all zero; the XP and Windows 10
// recordings of the same case stop after the Packets line.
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

// A single line with no leading blank line and no statistics; {host} keeps the name exactly as it
// was given.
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

// Windows 2000 after a release: its one adapter shows a zeroed address and mask and an empty
// gateway, and the empty DNS suffix line is kept.
constexpr std::string_view kWin2000Release = R"(
Windows 2000 IP Configuration


Ethernet adapter Local Area Connection:

        Connection-specific DNS Suffix  . : 
        IP Address. . . . . . . . . . . . : 0.0.0.0
        Subnet Mask . . . . . . . . . . . : 0.0.0.0
        Default Gateway . . . . . . . . . : 
)";

// The success line is indented by eight spaces here, while the XP recording of the same message
// has no indent.
constexpr std::string_view kWin2000FlushDns = R"(
Windows 2000 IP Configuration

        Successfully flushed the DNS Resolver Cache.
)";

// Windows 2000 prints time<10ms for fast replies, as Windows 98 does, but answers with TTL=64
// instead of 128.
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

// Average = 7ms is not the mean of the two replies (15ms); it equals their 30ms total divided by
// the four sent, fraction dropped, so code should take the printed figure rather than recompute it
// from the reply lines.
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

// The same wording as Windows 98: one line, no leading blank line, no Pinging line.
constexpr std::string_view kWin2000PingUnknown = R"(Unknown host {host}.
)";

// Unlike XP, the State column is filled for the Internal and Loopback rows, and the text ends
// without the trailing blank line that the XP tables have.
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

// The same self-assigned 169.254 address as in the two-adapter case, labelled "Autoconfiguration
// IP Address", but here on the only configured adapter and with an empty gateway, so the text
// offers no gateway at all.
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

// A disconnected adapter prints only its Media State line: no suffix, address, mask or gateway
// lines follow it.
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

// The error is wrapped over two lines and no adapter block follows, so matching the whole sentence
// on one line misses it.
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

// No indent, unlike the Windows 2000 text of the same message.
constexpr std::string_view kXpFlushDns = R"(
Windows IP Configuration

Successfully flushed the DNS Resolver Cache.
)";

// The failure shares the words "DNS Resolver Cache" with the success line, so those words alone
// cannot tell the two apart; "Could not" is what differs.
constexpr std::string_view kXpFlushDnsFailed = R"(
Windows IP Configuration

Could not flush the DNS Resolver Cache: Function failed during execution.
)";

// XP reports fast replies as time<1ms and uses a single space after each equals sign in the
// statistics.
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

// Three of four answered; the times 38, 41 and 39 give the printed Minimum 38, Maximum 41 and
// Average 39, which is 118 divided by 3 with the fraction dropped.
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

// Times 2 and 3 give Average = 2ms: their mean of 2.5 with the fraction dropped.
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

// The only reply comes third, after two timeouts, so every line has to be scanned rather than just
// the first one.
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

// With nothing received XP stops after the Packets line; the round-trip lines are absent, not
// zero.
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

// XP words an unknown host differently from Windows 98 and 2000 and adds a second sentence on the
// same line.
constexpr std::string_view kXpPingUnknown =
    R"(Ping request could not find host {host}. Please check the name and try again.
)";

// The Internal and Loopback rows leave State blank, so splitting rows on runs of spaces yields
// three fields for them and four for the others; the table ends with a blank line.
constexpr std::string_view kXpInterfaces = R"(
Admin State    State          Type             Interface Name
-------------------------------------------------------------------------
Enabled        Connected      Dedicated        Local Area Connection
Enabled        Disconnected   Dedicated        Wireless Network Connection
Enabled                       Internal         Internal
Enabled                       Loopback         Loopback

)";

// Only a demand-dial connection and the two built-in rows: there is no Dedicated row, and the
// dial-up connection is Disconnected.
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

// netsh success: "Ok." followed by a blank line.
constexpr std::string_view kNetshOk = "Ok.\n\n";
// The netsh answer when DHCP is asked for on an interface that already uses it.
constexpr std::string_view kNetshDhcpAlreadyEnabled = "DHCP is already enabled on this interface.\n\n";
// What netsh prints for an interface name it does not know; the sentence speaks of a file name,
// not of an interface, so this exact text has to be matched.
constexpr std::string_view kNetshNoSuchInterface =
    "The filename, directory name, or volume label syntax is incorrect.\n\n";
// The netsh answer when an entry being added is already present.
constexpr std::string_view kNetshAlreadyInList = "The object is already in the list.\n\n";
// Ends in one line feed, not two; {args} is left as written, because Recording replaces only
// {target}, {address} and {host}.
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

// Both adapters are disconnected: each prints Media State and then an empty DNS suffix line, and
// neither has an address.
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

// One blank line after the header, where the XP text of the same error has two.
constexpr std::string_view kWin10ReleaseFailed = R"(
Windows IP Configuration

The operation failed as no adapter is in the state permissible for
this operation.
)";

// Windows 10 puts no blank line between the Pinging line and the first reply; the times 2, 1, 3
// and 1 sum to 7ms, printed as Average = 1ms.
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

// Replies of 24 and 26 ms give the printed Average = 25ms, with the two timeouts in between.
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

// As on XP, four timeouts end after the Packets line with no round-trip lines.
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

// A Disabled row appears, and there are no Internal or Loopback rows as there are on XP.
constexpr std::string_view kWin10Interfaces = R"(
Admin State    State          Type             Interface Name
-------------------------------------------------------------------------
Enabled        Connected      Dedicated        Ethernet
Disabled       Disconnected   Dedicated        Ethernet 2
Enabled        Disconnected   Dedicated        Wi-Fi

)";

// One line and a blank line, with no header before it.
constexpr std::string_view kWin10DnsNotValidated = "The configured DNS server is incorrect or does not exist.\n\n";

// Starts without a blank line; one line has nothing between "Resetting" and the comma, and the
// text ends with the restart request and a blank line.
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
// German, French and Spanish Windows XP and 10: the same tools in other languages. Their words
// differ from the English ones wherever the program reads them; the exit codes do not.

constexpr std::string_view kGermanIpconfig = R"(
Windows-IP-Konfiguration


Ethernetadapter LAN-Verbindung:

        Verbindungsspezifisches DNS-Suffix: 
        IP-Adresse. . . . . . . . . . . . : 192.168.178.20
        Subnetzmaske. . . . . . . . . . . : 255.255.255.0
        Standardgateway . . . . . . . . . : 192.168.178.1
)";

// German XP with the adapter disconnected: only the "Medienstatus" line, reading "Medium
// getrennt", and no address lines.
constexpr std::string_view kGermanIpconfigDisconnected = R"(
Windows-IP-Konfiguration


Ethernetadapter LAN-Verbindung:

        Medienstatus. . . . . . . . . . . : Medium getrennt
)";

// German release: zeroed address and mask under German labels; the "Verbindungsspezifisches
// DNS-Suffix:" label has no dot leader, so its colon follows the label directly.
constexpr std::string_view kGermanRelease = R"(
Windows-IP-Konfiguration


Ethernetadapter LAN-Verbindung:

        Verbindungsspezifisches DNS-Suffix: 
        IP-Adresse. . . . . . . . . . . . : 0.0.0.0
        Subnetzmaske. . . . . . . . . . . : 0.0.0.0
        Standardgateway . . . . . . . . . : 
)";

// Wrapped over two lines like the English XP error, with no adapter block after it.
constexpr std::string_view kGermanReleaseFailed = R"(
Windows-IP-Konfiguration


Der Vorgang ist fehlgeschlagen, da sich kein Adapter im zulässigen Status
für diesen Vorgang befindet.
)";

// German replies read "Antwort von" with "Bytes" capitalised and "Zeit" for the time, and the
// statistics say "Verloren" and "Verlust" where English says Lost and loss.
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

// Four German timeouts; as in English XP, no round-trip lines follow the Packets line.
constexpr std::string_view kGermanPing0of4 = R"(
Ping wird ausgeführt für {target} mit 32 Bytes Daten:

Zeitüberschreitung der Anforderung.
Zeitüberschreitung der Anforderung.
Zeitüberschreitung der Anforderung.
Zeitüberschreitung der Anforderung.

Ping-Statistik für {address}:
    Pakete: Gesendet = 4, Empfangen = 0, Verloren = 4 (100% Verlust),
)";

// German puts the host in double quotes, so {host} appears quoted here, unlike in the other
// languages.
constexpr std::string_view kGermanPingUnknown =
    R"(Ping-Anforderung konnte Host "{host}" nicht finden. Überprüfen Sie den Namen, und versuchen Sie es erneut.
)";

// The header word "Administratorstatus" is wider than its column, so the header's columns start at
// other offsets than the rows' do; column positions cannot be taken from the header line.
constexpr std::string_view kGermanInterfaces = R"(
Administratorstatus Status         Typ              Schnittstellenname
-------------------------------------------------------------------------
Aktiviert      Verbunden      Dediziert        LAN-Verbindung
Aktiviert                     Intern           Intern
Aktiviert                     Loopback         Loopback

)";

// The German XP flush success line, without any leading indent.
constexpr std::string_view kGermanFlushDns = R"(
Windows-IP-Konfiguration

Der DNS-Auflösungscache wurde geleert.
)";

// The German flush failure shares "DNS-Auflösungscache" with the success text and differs from it
// by "konnte nicht".
constexpr std::string_view kGermanFlushDnsFailed = R"(
Windows-IP-Konfiguration

Der DNS-Auflösungscache konnte nicht geleert werden: Fehler bei der Ausführung der Funktion.
)";

// German netsh success is "OK." in capitals, where English and French print "Ok.".
constexpr std::string_view kGermanNetshOk = "OK.\n\n";
// The German form of the file-name syntax message that netsh gives for an unknown interface.
constexpr std::string_view kGermanNetshNoSuchInterface =
    "Die Syntax für den Dateinamen, Verzeichnisnamen oder die Datenträgerbezeichnung ist falsch.\n\n";
// The German answer when DHCP is already on for the interface, followed by a blank line like the
// English one.
constexpr std::string_view kGermanNetshDhcpAlreadyEnabled = "DHCP ist auf dieser Schnittstelle bereits aktiviert.\n\n";
// German command-not-found, ending in one line feed and with {args} left unfilled.
constexpr std::string_view kGermanNetshCommandNotFound = "Folgender Befehl wurde nicht gefunden: {args}.\n";

// Windows 10 German: three-space indent, "Ethernet-Adapter" with a hyphen, and the wireless
// adapter named WLAN under "Drahtlos-LAN-Adapter".
constexpr std::string_view kGermanWin10Ipconfig = R"(
Windows-IP-Konfiguration


Ethernet-Adapter Ethernet:

   Verbindungsspezifisches DNS-Suffix: home
   Verbindungslokale IPv6-Adresse  . : fe80::3c1a:77ff:fe42:9b10%7
   IPv4-Adresse  . . . . . . . . . . : 192.168.178.23
   Subnetzmaske  . . . . . . . . . . : 255.255.255.0
   Standardgateway . . . . . . . . . : 192.168.178.1

Drahtlos-LAN-Adapter WLAN:

   Medienstatus. . . . . . . . . . . : Medium getrennt
   Verbindungsspezifisches DNS-Suffix: 
)";

// Both German Windows 10 adapters disconnected, each with an empty suffix line after its status.
constexpr std::string_view kGermanWin10IpconfigDisconnected = R"(
Windows-IP-Konfiguration


Ethernet-Adapter Ethernet:

   Medienstatus. . . . . . . . . . . : Medium getrennt
   Verbindungsspezifisches DNS-Suffix: 

Drahtlos-LAN-Adapter WLAN:

   Medienstatus. . . . . . . . . . . : Medium getrennt
   Verbindungsspezifisches DNS-Suffix: 
)";

// As in English, the German Windows 10 release removes the IPv4 and mask lines and keeps the
// link-local line.
constexpr std::string_view kGermanWin10Release = R"(
Windows-IP-Konfiguration


Ethernet-Adapter Ethernet:

   Verbindungsspezifisches DNS-Suffix: 
   Verbindungslokale IPv6-Adresse  . : fe80::3c1a:77ff:fe42:9b10%7
   Standardgateway . . . . . . . . . : 

Drahtlos-LAN-Adapter WLAN:

   Medienstatus. . . . . . . . . . . : Medium getrennt
   Verbindungsspezifisches DNS-Suffix: 
)";

// A one-line wording that differs from the wrapped German XP error, so the two versions need
// separate matches.
constexpr std::string_view kGermanWin10ReleaseFailed = R"(
Windows-IP-Konfiguration

Für diesen Vorgang befindet sich kein Adapter im zulässigen Status.
)";

// Windows 10 German wraps the Packets line: the loss percentage "(0% Verlust)" stands alone on the
// next line.
constexpr std::string_view kGermanWin10Ping4of4 = R"(
Ping wird ausgeführt für {target} mit 32 Bytes Daten:
Antwort von {address}: Bytes=32 Zeit=2ms TTL=64
Antwort von {address}: Bytes=32 Zeit=1ms TTL=64
Antwort von {address}: Bytes=32 Zeit=3ms TTL=64
Antwort von {address}: Bytes=32 Zeit=1ms TTL=64

Ping-Statistik für {address}:
    Pakete: Gesendet = 4, Empfangen = 4, Verloren = 0
    (0% Verlust),
Ca. Zeitangaben in Millisek.:
    Minimum = 1ms, Maximum = 3ms, Mittelwert = 1ms
)";

// Four timeouts with the loss percentage wrapped onto its own line and no round-trip lines.
constexpr std::string_view kGermanWin10Ping0of4 = R"(
Ping wird ausgeführt für {target} mit 32 Bytes Daten:
Zeitüberschreitung der Anforderung.
Zeitüberschreitung der Anforderung.
Zeitüberschreitung der Anforderung.
Zeitüberschreitung der Anforderung.

Ping-Statistik für {address}:
    Pakete: Gesendet = 4, Empfangen = 0, Verloren = 4
    (100% Verlust),
)";

// Only two rows, the second "Getrennt"; there are no Internal or Loopback rows.
constexpr std::string_view kGermanWin10Interfaces = R"(
Administratorstatus Status         Typ              Schnittstellenname
-------------------------------------------------------------------------
Aktiviert      Verbunden      Dediziert        Ethernet
Aktiviert      Getrennt       Dediziert        WLAN

)";

// Windows 10 German adds "erfolgreich" to the XP wording of the same success.
constexpr std::string_view kGermanWin10FlushDns = R"(
Windows-IP-Konfiguration

Der DNS-Auflösungscache wurde erfolgreich geleert.
)";

constexpr std::string_view kFrenchIpconfig = R"(
Configuration IP de Windows


Carte Ethernet Connexion au réseau local:

        Suffixe DNS propre à la connexion : home
        Adresse IP. . . . . . . . . . . . : 192.168.1.34
        Masque de sous-réseau . . . . . . : 255.255.255.0
        Passerelle par défaut . . . . . . : 192.168.1.254

Carte Ethernet Connexion réseau sans fil:

        Statut du média . . . . . . . . . : Média déconnecté
)";

// Both French XP adapters disconnected, shown only by "Statut du média".
constexpr std::string_view kFrenchIpconfigDisconnected = R"(
Configuration IP de Windows


Carte Ethernet Connexion au réseau local:

        Statut du média . . . . . . . . . : Média déconnecté

Carte Ethernet Connexion réseau sans fil:

        Statut du média . . . . . . . . . : Média déconnecté
)";

// French XP release: the wired adapter is zeroed with an empty gateway, and the wireless one stays
// disconnected.
constexpr std::string_view kFrenchRelease = R"(
Configuration IP de Windows


Carte Ethernet Connexion au réseau local:

        Suffixe DNS propre à la connexion : 
        Adresse IP. . . . . . . . . . . . : 0.0.0.0
        Masque de sous-réseau . . . . . . : 0.0.0.0
        Passerelle par défaut . . . . . . : 

Carte Ethernet Connexion réseau sans fil:

        Statut du média . . . . . . . . . : Média déconnecté
)";

// Wrapped over two lines like the English and German XP errors.
constexpr std::string_view kFrenchReleaseFailed = R"(
Configuration IP de Windows


L'opération a échoué car aucune carte n'est dans l'état autorisé pour
cette opération.
)";

// French replies put a space before the colon after the address ("Réponse de {address} :"), and
// the loss reads "perte 0%", with the word before the number.
constexpr std::string_view kFrenchPing4of4 = R"(
Envoi d'une requête 'ping' sur {target} avec 32 octets de données :

Réponse de {address} : octets=32 temps<1ms TTL=64
Réponse de {address} : octets=32 temps<1ms TTL=64
Réponse de {address} : octets=32 temps<1ms TTL=64
Réponse de {address} : octets=32 temps<1ms TTL=64

Statistiques Ping pour {address}:
    Paquets : envoyés = 4, reçus = 4, perdus = 0 (perte 0%),
Durée approximative des boucles en millisecondes :
    Minimum = 0ms, Maximum = 0ms, Moyenne = 0ms
)";

// Here the times read "temps=3 ms" with a space before ms, while the statistics write "3ms"; the
// times 3 and 4 give Moyenne = 3ms.
constexpr std::string_view kFrenchPing2of4 = R"(
Envoi d'une requête 'ping' sur {target} avec 32 octets de données :

Réponse de {address} : octets=32 temps=3 ms TTL=64
Délai d'attente de la demande dépassé.
Réponse de {address} : octets=32 temps=4 ms TTL=64
Délai d'attente de la demande dépassé.

Statistiques Ping pour {address}:
    Paquets : envoyés = 4, reçus = 2, perdus = 2 (perte 50%),
Durée approximative des boucles en millisecondes :
    Minimum = 3ms, Maximum = 4ms, Moyenne = 3ms
)";

// Four French timeouts; the text stops after the Packets line.
constexpr std::string_view kFrenchPing0of4 = R"(
Envoi d'une requête 'ping' sur {target} avec 32 octets de données :

Délai d'attente de la demande dépassé.
Délai d'attente de la demande dépassé.
Délai d'attente de la demande dépassé.
Délai d'attente de la demande dépassé.

Statistiques Ping pour {address}:
    Paquets : envoyés = 4, reçus = 0, perdus = 4 (perte 100%),
)";

// French unknown host, with {host} unquoted.
constexpr std::string_view kFrenchPingUnknown =
    R"(La requête Ping n'a pas pu trouver l'hôte {host}. Vérifiez le nom et essayez à nouveau.
)";

// French types read "Dédié", "Interne" and "Bouclage"; Internal and Loopback leave State blank as
// in English XP.
constexpr std::string_view kFrenchInterfaces = R"(
État admin     État           Type             Nom de l'interface
-------------------------------------------------------------------------
Activé         Connecté       Dédié            Connexion au réseau local
Activé         Déconnecté     Dédié            Connexion réseau sans fil
Activé                        Interne          Interne
Activé                        Bouclage         Bouclage

)";

// French XP flush success, without any leading indent.
constexpr std::string_view kFrenchFlushDns = R"(
Configuration IP de Windows

Le cache de résolution DNS a été vidé.
)";

// French netsh says "Ok." as the English one does.
constexpr std::string_view kFrenchNetshNoSuchInterface =
    "La syntaxe du nom de fichier, de répertoire ou de volume est incorrecte.\n\n";
// French puts a space before the colon; one line feed at the end and {args} left unfilled.
constexpr std::string_view kFrenchNetshCommandNotFound = "La commande suivante est introuvable : {args}.\n";

// French Windows 10 labels sometimes end in dots directly before the colon (". . . . .:") and
// sometimes in " : ", so a label has to be split at the colon, not at " : ".
constexpr std::string_view kFrenchWin10Ipconfig = R"(
Configuration IP de Windows


Carte Ethernet Ethernet :

   Suffixe DNS propre à la connexion. . . : home
   Adresse IPv6 de liaison locale. . . . .: fe80::5d2e:19ab:3c40:7e21%4
   Adresse IPv4. . . . . . . . . . . . . .: 192.168.1.34
   Masque de sous-réseau. . . . . . . . . : 255.255.255.0
   Passerelle par défaut. . . . . . . . . : 192.168.1.254

Carte réseau sans fil Wi-Fi :

   Statut du média. . . . . . . . . . . . : Média déconnecté
   Suffixe DNS propre à la connexion. . . : 
)";

// Both French Windows 10 adapters disconnected, each followed by an empty suffix line.
constexpr std::string_view kFrenchWin10IpconfigDisconnected = R"(
Configuration IP de Windows


Carte Ethernet Ethernet :

   Statut du média. . . . . . . . . . . . : Média déconnecté
   Suffixe DNS propre à la connexion. . . : 

Carte réseau sans fil Wi-Fi :

   Statut du média. . . . . . . . . . . . : Média déconnecté
   Suffixe DNS propre à la connexion. . . : 
)";

// As in English, the French Windows 10 release removes the IPv4 and mask lines and keeps the
// link-local line.
constexpr std::string_view kFrenchWin10Release = R"(
Configuration IP de Windows


Carte Ethernet Ethernet :

   Suffixe DNS propre à la connexion. . . : 
   Adresse IPv6 de liaison locale. . . . .: fe80::5d2e:19ab:3c40:7e21%4
   Passerelle par défaut. . . . . . . . . : 

Carte réseau sans fil Wi-Fi :

   Statut du média. . . . . . . . . . . . : Média déconnecté
   Suffixe DNS propre à la connexion. . . : 
)";

// A one-line wording ("dans un état") that differs from the wrapped French XP error.
constexpr std::string_view kFrenchWin10ReleaseFailed = R"(
Configuration IP de Windows

L'opération a échoué, car aucune carte n'est dans un état autorisé pour cette opération.
)";

// The Pinging line has two spaces and no "sur" before {target}, unlike French XP, so the target
// cannot be found after "sur"; the times 2, 1, 3 and 1 give Moyenne = 1ms.
constexpr std::string_view kFrenchWin10Ping4of4 = R"(
Envoi d'une requête 'Ping'  {target} avec 32 octets de données :
Réponse de {address} : octets=32 temps=2 ms TTL=64
Réponse de {address} : octets=32 temps=1 ms TTL=64
Réponse de {address} : octets=32 temps=3 ms TTL=64
Réponse de {address} : octets=32 temps=1 ms TTL=64

Statistiques Ping pour {address}:
    Paquets : envoyés = 4, reçus = 4, perdus = 0 (perte 0%),
Durée approximative des boucles en millisecondes :
    Minimum = 1ms, Maximum = 3ms, Moyenne = 1ms
)";

// Four timeouts under the same Pinging line, with no round-trip lines.
constexpr std::string_view kFrenchWin10Ping0of4 = R"(
Envoi d'une requête 'Ping'  {target} avec 32 octets de données :
Délai d'attente de la demande dépassé.
Délai d'attente de la demande dépassé.
Délai d'attente de la demande dépassé.
Délai d'attente de la demande dépassé.

Statistiques Ping pour {address}:
    Paquets : envoyés = 4, reçus = 0, perdus = 4 (perte 100%),
)";

// The header "État admin    État" starts its columns one place left of the rows' columns.
constexpr std::string_view kFrenchWin10Interfaces = R"(
État admin    État          Type             Nom de l'interface
-------------------------------------------------------------------------
Activé         Connecté       Dédié            Ethernet
Activé         Déconnecté     Dédié            Wi-Fi

)";

// A shorter wording than the French XP flush message.
constexpr std::string_view kFrenchWin10FlushDns = R"(
Configuration IP de Windows

Cache de résolution DNS vidé.
)";

// Spanish XP puts a space before the colon after the adapter name and labels the gateway "Puerta
// de enlace predeterminada".
constexpr std::string_view kSpanishIpconfig = R"(
Configuración IP de Windows


Adaptador Ethernet Conexión de área local :

        Sufijo de conexión específica DNS : home
        Dirección IP. . . . . . . . . . . : 192.168.1.35
        Máscara de subred . . . . . . . . : 255.255.255.0
        Puerta de enlace predeterminada . : 192.168.1.1
)";

// The disconnected state reads "medios desconectados", all in lower case.
constexpr std::string_view kSpanishIpconfigDisconnected = R"(
Configuración IP de Windows


Adaptador Ethernet Conexión de área local :

        Estado de los medios. . . . . . . : medios desconectados
)";

// Spanish XP release: zeroed address and mask, empty gateway.
constexpr std::string_view kSpanishRelease = R"(
Configuración IP de Windows


Adaptador Ethernet Conexión de área local :

        Sufijo de conexión específica DNS : 
        Dirección IP. . . . . . . . . . . : 0.0.0.0
        Máscara de subred . . . . . . . . : 0.0.0.0
        Puerta de enlace predeterminada . : 
)";

// Wrapped over two lines like the other XP errors.
constexpr std::string_view kSpanishReleaseFailed = R"(
Configuración IP de Windows


No se pudo realizar la operación ya que ningún adaptador está en el estado
permitido para esta operación.
)";

// The replies read "tiempo<1m", without the s, so matching "<1ms" misses them; the loss "(0%
// perdidos)" is wrapped onto its own line.
constexpr std::string_view kSpanishPing4of4 = R"(
Haciendo ping a {target} con 32 bytes de datos:

Respuesta desde {address}: bytes=32 tiempo<1m TTL=64
Respuesta desde {address}: bytes=32 tiempo<1m TTL=64
Respuesta desde {address}: bytes=32 tiempo<1m TTL=64
Respuesta desde {address}: bytes=32 tiempo<1m TTL=64

Estadísticas de ping para {address}:
    Paquetes: enviados = 4, recibidos = 4, perdidos = 0
    (0% perdidos),
Tiempos aproximados de ida y vuelta en milisegundos:
    Mínimo = 0ms, Máximo = 0ms, Media = 0ms
)";

// Four Spanish timeouts, with the loss wrapped and no round-trip lines.
constexpr std::string_view kSpanishPing0of4 = R"(
Haciendo ping a {target} con 32 bytes de datos:

Tiempo de espera agotado para esta solicitud.
Tiempo de espera agotado para esta solicitud.
Tiempo de espera agotado para esta solicitud.
Tiempo de espera agotado para esta solicitud.

Estadísticas de ping para {address}:
    Paquetes: enviados = 4, recibidos = 0, perdidos = 4
    (100% perdidos),
)";

// Spanish unknown host, with {host} unquoted.
constexpr std::string_view kSpanishPingUnknown =
    R"(La solicitud de ping no pudo encontrar el host {host}. Compruebe el nombre y vuelva a intentarlo.
)";

// "Bucle invertido" contains a space, so splitting on single spaces breaks that row's type and
// name into two words each; runs of two or more spaces keep them whole.
constexpr std::string_view kSpanishInterfaces = R"(
Estado admin.  Estado         Tipo             Nombre de interfaz
-------------------------------------------------------------------------
Habilitado     Conectado      Dedicado         Conexión de área local
Habilitado                    Interno          Interno
Habilitado                    Bucle invertido  Bucle invertido

)";

// Spanish XP flush success, without any leading indent.
constexpr std::string_view kSpanishFlushDns = R"(
Configuración IP de Windows

Se vació con éxito la caché de resolución de DNS.
)";

// Spanish netsh success is "Aceptar." rather than "Ok.".
constexpr std::string_view kSpanishNetshOk = "Aceptar.\n\n";
// The Spanish form of the file-name syntax message that netsh gives for an unknown interface.
constexpr std::string_view kSpanishNetshNoSuchInterface =
    "La sintaxis del nombre de archivo, del nombre de directorio o de la etiqueta del volumen no es correcta.\n\n";
// Spanish command-not-found, ending in one line feed and with {args} left unfilled.
constexpr std::string_view kSpanishNetshCommandNotFound = "No se encontró el siguiente comando: {args}.\n";

// The link-local label "Vínculo: dirección IPv6 local" holds a colon of its own, so splitting a
// line at its first colon yields "Vínculo" as the label.
constexpr std::string_view kSpanishWin10Ipconfig = R"(
Configuración IP de Windows


Adaptador de Ethernet Ethernet:

   Sufijo DNS específico para la conexión. . : home
   Vínculo: dirección IPv6 local. . . : fe80::a41b:2c3d:8e5f:61b2%11
   Dirección IPv4. . . . . . . . . . . . . . : 192.168.1.35
   Máscara de subred . . . . . . . . . . . . : 255.255.255.0
   Puerta de enlace predeterminada . . . . . : 192.168.1.1

Adaptador de LAN inalámbrica Wi-Fi:

   Estado de los medios. . . . . . . . . . . : medios desconectados
   Sufijo DNS específico para la conexión. . : 
)";

// Both Spanish Windows 10 adapters disconnected, each followed by an empty suffix line.
constexpr std::string_view kSpanishWin10IpconfigDisconnected = R"(
Configuración IP de Windows


Adaptador de Ethernet Ethernet:

   Estado de los medios. . . . . . . . . . . : medios desconectados
   Sufijo DNS específico para la conexión. . : 

Adaptador de LAN inalámbrica Wi-Fi:

   Estado de los medios. . . . . . . . . . . : medios desconectados
   Sufijo DNS específico para la conexión. . : 
)";

// As in English, the Spanish Windows 10 release removes the IPv4 and mask lines and keeps the
// link-local line.
constexpr std::string_view kSpanishWin10Release = R"(
Configuración IP de Windows


Adaptador de Ethernet Ethernet:

   Sufijo DNS específico para la conexión. . : 
   Vínculo: dirección IPv6 local. . . : fe80::a41b:2c3d:8e5f:61b2%11
   Puerta de enlace predeterminada . . . . . : 

Adaptador de LAN inalámbrica Wi-Fi:

   Estado de los medios. . . . . . . . . . . : medios desconectados
   Sufijo DNS específico para la conexión. . : 
)";

// A one-line wording that differs from the wrapped Spanish XP error.
constexpr std::string_view kSpanishWin10ReleaseFailed = R"(
Configuración IP de Windows

No se puede realizar la operación porque ningún adaptador está en el estado permitido para esta operación.
)";

// Windows 10 Spanish writes "tiempo=2ms" in full, unlike the XP "<1m"; the loss is still wrapped
// onto its own line.
constexpr std::string_view kSpanishWin10Ping4of4 = R"(
Haciendo ping a {target} con 32 bytes de datos:
Respuesta desde {address}: bytes=32 tiempo=2ms TTL=64
Respuesta desde {address}: bytes=32 tiempo=1ms TTL=64
Respuesta desde {address}: bytes=32 tiempo=3ms TTL=64
Respuesta desde {address}: bytes=32 tiempo=1ms TTL=64

Estadísticas de ping para {address}:
    Paquetes: enviados = 4, recibidos = 4, perdidos = 0
    (0% perdidos),
Tiempos aproximados de ida y vuelta en milisegundos:
    Mínimo = 1ms, Máximo = 3ms, Media = 1ms
)";

// One reply of 48 ms, then three timeouts; Minimum, Maximum and Media all read 48ms.
constexpr std::string_view kSpanishWin10Ping1of4 = R"(
Haciendo ping a {target} con 32 bytes de datos:
Respuesta desde {address}: bytes=32 tiempo=48ms TTL=57
Tiempo de espera agotado para esta solicitud.
Tiempo de espera agotado para esta solicitud.
Tiempo de espera agotado para esta solicitud.

Estadísticas de ping para {address}:
    Paquetes: enviados = 4, recibidos = 1, perdidos = 3
    (75% perdidos),
Tiempos aproximados de ida y vuelta en milisegundos:
    Mínimo = 48ms, Máximo = 48ms, Media = 48ms
)";

// Four Spanish timeouts, with the loss wrapped and no round-trip lines.
constexpr std::string_view kSpanishWin10Ping0of4 = R"(
Haciendo ping a {target} con 32 bytes de datos:
Tiempo de espera agotado para esta solicitud.
Tiempo de espera agotado para esta solicitud.
Tiempo de espera agotado para esta solicitud.
Tiempo de espera agotado para esta solicitud.

Estadísticas de ping para {address}:
    Paquetes: enviados = 4, recibidos = 0, perdidos = 4
    (100% perdidos),
)";

// The header "Estado de admin." is wider than its column, so the header's column offsets differ
// from the rows'.
constexpr std::string_view kSpanishWin10Interfaces = R"(
Estado de admin.  Estado          Tipo            Nombre de interfaz
-------------------------------------------------------------------------
Habilitado     Conectado      Dedicado         Ethernet
Habilitado     Desconectado   Dedicado         Wi-Fi

)";

// Windows 10 Spanish says "correctamente" where XP says "con éxito".
constexpr std::string_view kSpanishWin10FlushDns = R"(
Configuración IP de Windows

Se vació correctamente la caché de resolución de DNS.
)";

// Maps each recording name, "platform/case", to its text; several names share one text (a
// successful renew prints the same as plain ipconfig), lookup takes the first matching name, and
// the order here is the order RecordingNames returns.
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
    {"win10/release", kWin10Release},
    {"xp-german/ipconfig", kGermanIpconfig},
    {"xp-german/ipconfig-disconnected", kGermanIpconfigDisconnected},
    {"xp-german/release", kGermanRelease},
    {"xp-german/release-failed", kGermanReleaseFailed},
    {"xp-german/ping-4of4", kGermanPing4of4},
    {"xp-german/ping-0of4", kGermanPing0of4},
    {"xp-german/ping-unknown", kGermanPingUnknown},
    {"xp-german/interfaces", kGermanInterfaces},
    {"xp-german/flushdns", kGermanFlushDns},
    {"xp-german/flushdns-failed", kGermanFlushDnsFailed},
    {"xp-german/netsh-ok", kGermanNetshOk},
    {"xp-german/netsh-no-such-interface", kGermanNetshNoSuchInterface},
    {"xp-german/netsh-dhcp-already-enabled", kGermanNetshDhcpAlreadyEnabled},
    {"xp-german/netsh-command-not-found", kGermanNetshCommandNotFound},
    {"win10-german/ipconfig", kGermanWin10Ipconfig},
    {"win10-german/ipconfig-disconnected", kGermanWin10IpconfigDisconnected},
    {"win10-german/release", kGermanWin10Release},
    {"win10-german/release-failed", kGermanWin10ReleaseFailed},
    {"win10-german/ping-4of4", kGermanWin10Ping4of4},
    {"win10-german/ping-0of4", kGermanWin10Ping0of4},
    {"win10-german/interfaces", kGermanWin10Interfaces},
    {"win10-german/flushdns", kGermanWin10FlushDns},
    {"xp-french/ipconfig", kFrenchIpconfig},
    {"xp-french/ipconfig-disconnected", kFrenchIpconfigDisconnected},
    {"xp-french/release", kFrenchRelease},
    {"xp-french/release-failed", kFrenchReleaseFailed},
    {"xp-french/ping-4of4", kFrenchPing4of4},
    {"xp-french/ping-2of4", kFrenchPing2of4},
    {"xp-french/ping-0of4", kFrenchPing0of4},
    {"xp-french/ping-unknown", kFrenchPingUnknown},
    {"xp-french/interfaces", kFrenchInterfaces},
    {"xp-french/flushdns", kFrenchFlushDns},
    {"xp-french/netsh-no-such-interface", kFrenchNetshNoSuchInterface},
    {"xp-french/netsh-command-not-found", kFrenchNetshCommandNotFound},
    {"win10-french/ipconfig", kFrenchWin10Ipconfig},
    {"win10-french/ipconfig-disconnected", kFrenchWin10IpconfigDisconnected},
    {"win10-french/release", kFrenchWin10Release},
    {"win10-french/release-failed", kFrenchWin10ReleaseFailed},
    {"win10-french/ping-4of4", kFrenchWin10Ping4of4},
    {"win10-french/ping-0of4", kFrenchWin10Ping0of4},
    {"win10-french/interfaces", kFrenchWin10Interfaces},
    {"win10-french/flushdns", kFrenchWin10FlushDns},
    {"xp-spanish/ipconfig", kSpanishIpconfig},
    {"xp-spanish/ipconfig-disconnected", kSpanishIpconfigDisconnected},
    {"xp-spanish/release", kSpanishRelease},
    {"xp-spanish/release-failed", kSpanishReleaseFailed},
    {"xp-spanish/ping-4of4", kSpanishPing4of4},
    {"xp-spanish/ping-0of4", kSpanishPing0of4},
    {"xp-spanish/ping-unknown", kSpanishPingUnknown},
    {"xp-spanish/interfaces", kSpanishInterfaces},
    {"xp-spanish/flushdns", kSpanishFlushDns},
    {"xp-spanish/netsh-ok", kSpanishNetshOk},
    {"xp-spanish/netsh-no-such-interface", kSpanishNetshNoSuchInterface},
    {"xp-spanish/netsh-command-not-found", kSpanishNetshCommandNotFound},
    {"win10-spanish/ipconfig", kSpanishWin10Ipconfig},
    {"win10-spanish/ipconfig-disconnected", kSpanishWin10IpconfigDisconnected},
    {"win10-spanish/release", kSpanishWin10Release},
    {"win10-spanish/release-failed", kSpanishWin10ReleaseFailed},
    {"win10-spanish/ping-4of4", kSpanishWin10Ping4of4},
    {"win10-spanish/ping-1of4", kSpanishWin10Ping1of4},
    {"win10-spanish/ping-0of4", kSpanishWin10Ping0of4},
    {"win10-spanish/interfaces", kSpanishWin10Interfaces},
    {"win10-spanish/flushdns", kSpanishWin10FlushDns},
};

bool IsDottedAddress(std::string_view host) {
  // Counts the dots seen; only the final count decides the answer.
  int dots = 0;
  for (char c : host) {
    if (c == '.') {
      ++dots;
    } else if (c < '0' || c > '9') {
      // Any other character, such as a letter or a colon, ends the check at once, which leaves
      // IPv6 forms to the colon test in Recording.
      return false;
    }
  }
  // An empty host has no dots and so is not an address.
  return dots == 3;
}

// Replaces every occurrence of placeholder in text, in place and from left to right.
void ReplaceAll(std::string& text, std::string_view placeholder, std::string_view value) {
  // The search resumes just past the inserted value, so a value that itself contains the
  // placeholder is not replaced again: "{host}" with the value "a{host}" becomes "a{host}" once
  // and the loop ends.
  for (auto at = text.find(placeholder); at != std::string::npos; at = text.find(placeholder, at + value.size())) {
    text.replace(at, placeholder.size(), value);
  }
}

// Linear search of the table; the view it returns points into a constant literal and stays valid
// for the whole program.
std::optional<std::string_view> RawRecording(std::string_view name) {
  for (const auto& [key, text] : kRecordings) {
    // The first matching name wins, so a later entry with the same name would never be returned.
    if (key == name) return text;
  }
  // An unknown name gives no recording rather than an empty text.
  return std::nullopt;
}

}  // namespace

// Looks up the named text, turns its line feeds into CR LF and fills the ping placeholders from
// host; the host is ignored by recordings that have none of them.
std::optional<std::string> Recording(std::string_view name, std::string_view host) {
  const auto raw = RawRecording(name);
  // An unknown name returns before any copying is done.
  if (!raw) return std::nullopt;
  std::string text;
  for (char c : *raw) {
    // Each line feed gets a carriage return placed before it; every other byte, accented letters
    // included, is copied unchanged.
    if (c == '\n') text += '\r';
    text += c;
  }
  // An address (IPv4 dotted, or IPv6 with its colons) is pinged as it stands; a name is shown
  // with the address it resolved to.
  const bool address_given = IsDottedAddress(host) || host.find(':') != std::string_view::npos;
  // A name such as "router" is shown as answered from the documentation address; any host with a
  // colon, such as "fe80::1%12", counts as an address.
  const std::string address = address_given ? std::string(host) : std::string(kNameAddress);
  const std::string target = address_given ? std::string(host) : std::string(host) + " [" + address + "]";
  // The passes run in this order, and each later pass also scans the text inserted by the earlier
  // ones.
  ReplaceAll(text, "{target}", target);
  ReplaceAll(text, "{address}", address);
  // {host} keeps the host exactly as given, which is what the unknown-host lines print.
  ReplaceAll(text, "{host}", host);
  return text;
}

// All recording names in table order, including names that share their text with another name.
std::vector<std::string_view> RecordingNames() {
  std::vector<std::string_view> names;
  for (const auto& entry : kRecordings) names.push_back(entry.first);
  return names;
}

}  // namespace kx::recorded
