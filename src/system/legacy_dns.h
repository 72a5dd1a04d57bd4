#pragma once
// The DNS servers of the TCP/IP stack of Windows 95, 98 and ME, which has no netsh: three values
// of its registry key, read when the system next starts.

#include <string>

#include "platform/computer_name.h"
#include "platform/registry.h"

namespace kx {

inline constexpr char kLegacyTcpIpKey[] = "System\\CurrentControlSet\\Services\\VxD\\MSTCP";

// Writes "HostName" (the computer name), "NameServer" (primary + "," + secondary) and "EnableDNS"
// (1), stopping at the first that cannot be written. True when all three were.
bool SetLegacyDnsServers(Registry& registry, const ComputerName& computer, const std::string& primary,
                         const std::string& secondary);

}  // namespace kx
