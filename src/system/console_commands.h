#pragma once
// The command lines the program hands to the system's console network tools. Every caller builds
// its command here, so that the texts the tools receive are stated once.

#include <optional>
#include <string>
#include <string_view>

namespace kx {

inline constexpr char kIpconfigCommand[] = "ipconfig.exe";
inline constexpr char kShowInterfacesCommand[] = "netsh.exe int show int";
inline constexpr char kFlushDnsCommand[] = "ipconfig.exe /flushdns";
inline constexpr char kResetInterfacesCommand[] = "netsh.exe interface reset all";
inline constexpr char kResetRoutingCommand[] = "netsh.exe routing reset all";
inline constexpr char kNetDiagnosticsCommand[] = "netsh.exe diag gui";

// A host that ping may be given: a name or address made only of letters, digits and ". - _ : %",
// not starting with an option sign. Anything else could smuggle options past the host argument
// (an endless "-t" ping would block the window for good), so it is never passed on.
bool IsPingableHost(std::string_view host);

// "ping.exe " + host. Only for hosts that pass IsPingableHost.
std::string PingCommand(std::string_view host);

// Release and renew of every DHCP lease: the NT 5 tool takes /release and /renew, the older
// systems' tool /release_all and /renew_all.
std::string ReleaseCommand(bool nt5_or_later);
std::string RenewCommand(bool nt5_or_later);

// Four decimal numbers of one to three digits, each at most 255, joined by dots, nothing else.
bool IsDottedQuad(std::string_view text);

// The netsh commands that name an interface put the name in double quotes. Windows allows no
// double quote in a connection name; one that appears anyway is left out so that it cannot end the
// quoted name early and add arguments of its own. The DNS server's address is taken only as a
// dotted quad (nullopt otherwise): whoever asks, nothing else reaches netsh's command line.
std::optional<std::string> SetStaticDnsCommand(std::string_view interface_name, std::string_view primary_address);
std::optional<std::string> AddDnsCommand(std::string_view interface_name, std::string_view secondary_address);
std::string SetAddressDhcpCommand(std::string_view interface_name);
std::string SetDnsDhcpCommand(std::string_view interface_name);

// "netsh.exe int ip reset " + the log file's path. `temp_directory` ends with a backslash. A path
// with blanks in it is quoted, since netsh would otherwise take only its first word.
std::string ReinstallTcpIpCommand(std::string_view temp_directory);

}  // namespace kx
