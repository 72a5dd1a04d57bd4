/*
 * Reads the English output of ipconfig, ping and netsh. Each reader splits the output into lines,
 * or joins it into one cleaned text, and then looks for fixed words. Most readers pack each line
 * first by removing its blanks, so the tools' varying alignment does not matter.
 */
#include "system/console_output.h"

#include <algorithm>
#include <cctype>

#include "startup/config_reader.h"

namespace kx {
namespace {

// Blanks are spaces and tabs: the English tools indent with spaces, some builds of ping with a tab.
bool IsBlank(char c) {
  return c == ' ' || c == '\t';
}

// Carriage returns are dropped along with the blanks.
std::string WithoutBlanks(std::string_view line) {
  std::string out;
  for (char c : line) {
    if (!IsBlank(c) && c != '\r') out += c;
  }
  return out;
}

std::string Lowered(std::string_view text) {
  std::string out(text);
  std::transform(out.begin(), out.end(), out.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return out;
}

bool Contains(std::string_view text, std::string_view part) {
  return text.find(part) != std::string_view::npos;
}

}  // namespace

std::string TrimmedBlanks(std::string_view text) {
  while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
  while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
  return std::string(text);
}

// "a\n\nb" gives "a", "" and "b". A last line without a line feed is kept, but nothing is added
// after a final line feed.
std::vector<std::string> OutputLines(std::string_view output) {
  std::vector<std::string> lines;
  std::string line;
  for (char c : output) {
    if (c == '\n') {
      lines.push_back(std::move(line));
      line.clear();
    } else if (c != '\r') {
      line += c;
    }
  }
  if (!line.empty()) lines.push_back(std::move(line));
  return lines;
}

// The lines are glued together with no separator, and the result is then trimmed at both ends.
std::string CleanedOutput(std::string_view output) {
  std::string joined;
  for (char c : output) {
    if (c != '\r' && c != '\n') joined += c;
  }
  return TrimmedBlanks(joined);
}

std::string FindDefaultGateway(std::string_view ipconfig_output) {
  for (const std::string& line : OutputLines(ipconfig_output)) {
    const std::string packed = WithoutBlanks(line);
    if (!Contains(packed, "DefaultGateway")) continue;
    const auto colon = packed.find(':');
    if (colon == std::string::npos) continue;
    std::string address = packed.substr(colon + 1);
    if (!address.empty()) return address;
  }
  return {};
}

int PingReplyPercentOf(std::string_view ping_output) {
  return PingSummaryPercent(ping_output).value_or(0);
}

std::optional<int> PingSummaryPercent(std::string_view ping_output) {
  constexpr std::string_view kSummary = "Packets:";
  constexpr std::string_view kReceived = "Received=";
  std::optional<int> percent;
  for (const std::string& line : OutputLines(ping_output)) {
    const std::string packed = WithoutBlanks(line);
    // "Packets:" must begin the packed line, not merely appear in it.
    if (packed.compare(0, kSummary.size(), kSummary) != 0) continue;
    const auto at = packed.find(kReceived);
    if (at == std::string::npos) continue;
    // "Packets: Sent = 4, Received = 3, Lost = 1" packs to "...Received=3,..." and reads 3, which
    // gives 75.
    const long received = ParseLeadingNumber(std::string_view(packed).substr(at + kReceived.size()));
    // Each matching line overwrites the last, so the final summary wins.
    percent = static_cast<int>(std::clamp(received, 0L, 4L) * 25);
  }
  return percent;
}

std::vector<std::string> DedicatedInterfacesOf(std::string_view netsh_output) {
  constexpr std::string_view kWord = "dedicated";
  std::vector<std::string> names;
  for (const std::string& line : OutputLines(netsh_output)) {
    // Lowering keeps the length, so the position found also holds in the original line.
    const auto at = Lowered(line).find(kWord);
    if (at == std::string::npos) continue;
    // "Enabled  Connected  Dedicated  Local Area Connection" gives "Local Area Connection".
    names.push_back(TrimmedBlanks(std::string_view(line).substr(at + kWord.size())));
  }
  return names;
}

bool ReportsFailure(std::string_view ipconfig_output) {
  // "failed" anywhere in the output counts, regardless of case.
  return Contains(Lowered(ipconfig_output), "failed");
}

bool NetshDnsSucceeded(std::string_view netsh_output) {
  const std::string cleaned = CleanedOutput(netsh_output);
  // An empty cleaned output, meaning blanks and line breaks only, also counts as success.
  return cleaned.empty() || Contains(cleaned, "Ok.");
}

bool NetshAddressDhcpSucceeded(std::string_view netsh_output) {
  const std::string cleaned = CleanedOutput(netsh_output);
  return cleaned.empty() || Contains(cleaned, "Ok.") || Contains(cleaned, "already enabled");
}

bool FlushDnsSucceeded(std::string_view ipconfig_output) {
  return Contains(Lowered(ipconfig_output), "successfully flushed the dns resolver cache");
}

bool IsEnglishIpconfigOutput(std::string_view ipconfig_output) {
  // This match is case-sensitive, unlike the failure and flush checks.
  return Contains(ipconfig_output, "IP Configuration");
}

bool NetshResetSucceeded(std::string_view netsh_output) {
  return CleanedOutput(netsh_output).empty();
}

}  // namespace kx
