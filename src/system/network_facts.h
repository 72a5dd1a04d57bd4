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

// Where the Connection Tools learn about the network: the console tools first, as they always
// have, and the system's own services where the tools' words cannot be read.
struct NetworkSources {
  ConsoleRunner& console;
  NetworkParameters& parameters;
  const NetworkAdapters& adapters;
  IcmpEcho& icmp;
};

// The first default gateway that "ipconfig.exe" names, or the empty text.
std::string GetDefaultGateway(ConsoleRunner& console);
std::string GetDefaultGateway(NetworkSources& sources);

// The names of the dedicated interfaces that "netsh.exe int show int" lists, in its order.
std::vector<std::string> GetDedicatedInterfaces(NetworkSources& sources);

// Share (0 to 100) of the four echo requests of "ping.exe" to `host` that were answered. A host
// that ping may not be given (see IsPingableHost) is never run and gives 0, like one that does not
// resolve.
int PingReplyPercent(ConsoleRunner& console, const std::string& host);
int PingReplyPercent(NetworkSources& sources, const std::string& host);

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
