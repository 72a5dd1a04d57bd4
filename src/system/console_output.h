#pragma once
// What the program reads in the output of the console network tools. The tools print English
// texts; these rules look for fixed English words in them, so a tool that speaks another language
// yields no gateway, no ping answers, no interfaces and no success notices.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kx {

// The text without the blanks (spaces and tabs) at both ends.
std::string TrimmedBlanks(std::string_view text);

// The output cut into lines at each line feed, every carriage return removed.
std::vector<std::string> OutputLines(std::string_view output);

// The whole output with every CR and LF removed and the blanks at both ends trimmed.
std::string CleanedOutput(std::string_view output);

// ipconfig: the first default gateway that an adapter names, or the empty text. With blanks
// removed a gateway line holds "DefaultGateway" and a ":"; what follows the first ":" is the
// address, empty for an adapter without a gateway (the next adapter is then tried).
std::string FindDefaultGateway(std::string_view ipconfig_output);

// ping: the share of the four echo requests that were answered, 25 per answer, from the last
// summary line that (blanks removed) starts with "Packets:" and holds "Received=". 0 when there is
// no such line (a name that does not resolve, another language). Kept within 0 to 100.
int PingReplyPercentOf(std::string_view ping_output);
// The same share, or nullopt when the output holds no such summary line: told apart from a summary
// that counts no answers, which is a reading, not a failure to read.
std::optional<int> PingSummaryPercent(std::string_view ping_output);

// netsh "int show int": the name of every dedicated interface in the order listed, that is what
// follows the word "dedicated" (any case) on its line, trimmed.
std::vector<std::string> DedicatedInterfacesOf(std::string_view netsh_output);

// ipconfig release and renew fail when the output holds "failed" in any case; any other output,
// none included, is success.
bool ReportsFailure(std::string_view ipconfig_output);

// netsh setting DNS servers (static, added, or back to DHCP): "Ok." or no output at all.
bool NetshDnsSucceeded(std::string_view netsh_output);

// netsh setting the address back to DHCP: "Ok.", a notice that DHCP is "already enabled", or no
// output at all.
bool NetshAddressDhcpSucceeded(std::string_view netsh_output);

// ipconfig /flushdns: the success notice, in any case. An empty output is a failure.
bool FlushDnsSucceeded(std::string_view ipconfig_output);

// ipconfig speaking English: every English ipconfig heads its output "... IP Configuration"; the
// translations put the words another way ("Windows-IP-Konfiguration", "Configuration IP de
// Windows").
bool IsEnglishIpconfigOutput(std::string_view ipconfig_output);

// netsh resets of interfaces and routing print nothing when they succeed; anything is a failure.
bool NetshResetSucceeded(std::string_view netsh_output);

}  // namespace kx
