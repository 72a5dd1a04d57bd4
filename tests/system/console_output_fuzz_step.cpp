/*
 * Runs every console-output rule on the same arbitrary bytes and returns a message naming the
 * first property broken, or an empty string when all of them hold. The short fuzz run expects that
 * empty string. Only the shape of each answer is checked, not whether it is right.
 */
#include "system/console_output_fuzz_step.h"

#include "system/console_output.h"

namespace kx::test {
namespace {

bool HasLineBreak(std::string_view text) {
  return text.find_first_of("\r\n") != std::string_view::npos;
}

bool HasEndBlank(std::string_view text) {
  return !text.empty() && (text.front() == ' ' || text.front() == '\t' || text.back() == ' ' || text.back() == '\t');
}

}  // namespace

std::string FuzzConsoleOutput(std::string_view bytes) {
  if (HasEndBlank(TrimmedBlanks(bytes))) return "trimmed text keeps a blank at an end";
  const std::string cleaned = CleanedOutput(bytes);
  if (HasLineBreak(cleaned) || HasEndBlank(cleaned)) return "cleaned output keeps a line break or end blank";
  // Lines must number one per line feed or one more: "a\nb" has one feed and gives two lines,
  // while "a\n" may give one.
  std::size_t breaks = 0;
  for (const char c : bytes) breaks += c == '\n' ? 1 : 0;
  const auto lines = OutputLines(bytes);
  if (lines.size() != breaks && lines.size() != breaks + 1) return "lines not one per line feed";
  for (const auto& line : lines) {
    if (HasLineBreak(line)) return "a line holds a line break";
  }
  const std::string gateway = FindDefaultGateway(bytes);
  if (HasLineBreak(gateway) || gateway.find_first_of(" \t") != std::string::npos) return "a gateway with blanks";
  const int percent = PingReplyPercentOf(bytes);
  // So only 0, 25, 50, 75 and 100 pass.
  if (percent < 0 || percent > 100 || percent % 25 != 0) return "a reply share of " + std::to_string(percent);
  for (const auto& name : DedicatedInterfacesOf(bytes)) {
    if (HasLineBreak(name) || HasEndBlank(name)) return "an interface name with a line break or end blank";
  }
  // The verdicts only have to come back; what each means is in console_output_test.cpp.
  [[maybe_unused]] const bool verdicts[] = {ReportsFailure(bytes), NetshDnsSucceeded(bytes),
                                            NetshAddressDhcpSucceeded(bytes), FlushDnsSucceeded(bytes),
                                            NetshResetSucceeded(bytes)};
  // Empty means every check passed.
  return {};
}

}  // namespace kx::test
