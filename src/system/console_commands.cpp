/*
 * Builds the exact command texts for ping, ipconfig and netsh. Each text that comes from outside
 * is narrowed first: hosts to a small character set, DNS addresses to dotted quads, and interface
 * names to a quoted form with any double quotes dropped.
 */
#include "system/console_commands.h"

#include <algorithm>
#include <cctype>

namespace kx {
namespace {

std::string QuotedName(std::string_view name) {
  std::string quoted = "\"";
  for (char c : name) {
    // For example `My"Net` becomes `"MyNet"`.
    if (c != '"') quoted += c;
  }
  quoted += '"';
  return quoted;
}

bool IsHostCharacter(char c) {
  const auto u = static_cast<unsigned char>(c);
  // Bytes from 0x80 up are refused before isalnum, so letters that depend on the locale cannot
  // pass.
  if (u >= 0x80) return false;
  return std::isalnum(u) || c == '.' || c == '-' || c == '_' || c == ':' || c == '%';
}

}  // namespace

bool IsPingableHost(std::string_view host) {
  // A first "-" or "/" would be read by ping as an option instead of a host.
  if (host.empty() || host.front() == '-' || host.front() == '/') return false;
  return std::all_of(host.begin(), host.end(), IsHostCharacter);
}

std::string PingCommand(std::string_view host) {
  return "ping.exe " + std::string(host);
}

std::string ReleaseCommand(bool nt5_or_later) {
  return nt5_or_later ? "ipconfig.exe /release" : "ipconfig.exe /release_all";
}

std::string RenewCommand(bool nt5_or_later) {
  return nt5_or_later ? "ipconfig.exe /renew" : "ipconfig.exe /renew_all";
}

bool IsDottedQuad(std::string_view text) {
  int parts = 0;
  std::size_t i = 0;
  for (;;) {
    const std::size_t start = i;
    int value = 0;
    // At most four digits are read, so "0001" is caught as too long and the value stays small.
    while (i < text.size() && i - start < 4 && std::isdigit(static_cast<unsigned char>(text[i]))) {
      value = value * 10 + (text[i++] - '0');
    }
    const std::size_t digits = i - start;
    if (digits == 0 || digits > 3 || value > 255) return false;
    if (++parts == 4) return i == text.size();
    if (i == text.size() || text[i] != '.') return false;
    ++i;
  }
}

std::optional<std::string> SetStaticDnsCommand(std::string_view interface_name, std::string_view primary_address) {
  if (!IsDottedQuad(primary_address)) return std::nullopt;
  return "netsh.exe interface ip set dns name=" + QuotedName(interface_name) +
         " source=static addr=" + std::string(primary_address);
}

std::optional<std::string> AddDnsCommand(std::string_view interface_name, std::string_view secondary_address) {
  if (!IsDottedQuad(secondary_address)) return std::nullopt;
  return "netsh.exe interface ip add dns name=" + QuotedName(interface_name) +
         " addr=" + std::string(secondary_address);
}

std::string SetAddressDhcpCommand(std::string_view interface_name) {
  return "netsh.exe interface ip set address name=" + QuotedName(interface_name) + " source=dhcp";
}

std::string SetDnsDhcpCommand(std::string_view interface_name) {
  return "netsh.exe interface ip set dns name=" + QuotedName(interface_name) + " dhcp";
}

std::string ReinstallTcpIpCommand(std::string_view temp_directory) {
  const std::string log_path = std::string(temp_directory) + "tcpreinstall.log";
  const bool has_blank = log_path.find_first_of(" \t") != std::string::npos;
  return "netsh.exe int ip reset " + (has_blank ? "\"" + log_path + "\"" : log_path);
}

}  // namespace kx
