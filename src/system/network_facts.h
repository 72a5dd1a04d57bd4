#pragma once
// Small stateless questions about the machine that the Connection Tools and the Utilities ask.
// Each answers anew on every call and says "nothing" (empty, 0, false) instead of reporting errors.

#include <string>
#include <vector>

#include "platform/computer_name.h"
#include "platform/icmp_echo.h"
#include "platform/network_adapters.h"
#include "platform/network_sources.h"
#include "platform/os_facts.h"
#include "system/console_runner.h"

namespace kx {

// Where the Connection Tools learn about the network. The console tools are asked first, as they
// always have been, and their English words read; where those words say nothing (a system in
// another language, a tool that is missing) the system's own services answer the same question.
struct NetworkSources {
  ConsoleRunner& console;
  NetworkParameters& parameters;
  const NetworkAdapters& adapters;
  IcmpEcho& icmp;
  HostAddresses& hosts;  // looks up the names that echoes go to
};

// The default gateway: the first one "ipconfig.exe" names; failing that, the first IPv4 gateway of
// a connected adapter in the adapter list; else the empty text.
std::string GetDefaultGateway(NetworkSources& sources);
// The console tool's words alone (what an English system says).
std::string GetDefaultGateway(ConsoleRunner& console);

// The interfaces that Specify DNS and Set DHCP hand to netsh: the dedicated ones that
// "netsh.exe int show int" lists, in its order; failing that, the connected dedicated adapters of
// the adapter list by their connection names, which netsh takes on every language.
std::vector<std::string> GetDedicatedInterfaces(NetworkSources& sources);

// Share (0 to 100) of four echo requests to `host` that were answered: what the summary of
// "ping.exe" counts; failing a summary that can be read, four echoes of the system's echo service
// (2 s each at most) to the host's IPv4 address. A host that ping may not be given (see
// IsPingableHost) gives 0 with nothing sent, as does a name that does not resolve.
int PingReplyPercent(NetworkSources& sources, const std::string& host);
// The console tool's words alone (what an English system says).
int PingReplyPercent(ConsoleRunner& console, const std::string& host);

// The first one or two DNS servers of the network parameters, first server first. True when at
// least one entry was read; a machine with no DNS server gives true and one empty entry.
bool GetDnsServers(const NetworkParameters& parameters, std::vector<std::string>& servers);

// Every address of this machine's host name, dotted decimal, in the host entry's order; empty on
// any failure.
std::vector<std::string> GetLocalAddresses(HostAddresses& hosts);

// The computer name, or "unknown".
std::string GetComputerNameText(const ComputerName& computer);

// "Microsoft Windows XP Build 2600" and the like, or the empty text (see OsNameOf).
std::string GetOsName(const OsFacts& os);

// The name of the system that `version` describes: Win32s, Windows 95, 98, ME, NT, 2000 and XP
// (with its build); later NT versions and unknown platforms give the empty text.
std::string OsNameOf(const OsVersion& version);

}  // namespace kx
