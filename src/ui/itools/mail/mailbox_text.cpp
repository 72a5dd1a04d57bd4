/*
 * Turns the numbers in POP3 STAT and LIST replies into values, and writes sizes, header columns
 * and percentages for the cleaner's list and log. STAT and LIST lines are read by the same
 * two-number rule: the first two blank-separated parts must each start with a digit.
 */
#include "ui/itools/mail/mailbox_text.h"

#include <array>
#include <cmath>

#include "ui/itools/mail/encoded_words.h"
#include "ui/itools/mail/pop3_text.h"

namespace kx {
namespace {

// A whole number at the start of `part`, rounded as the classic Val and CLng do with a fraction;
// nothing when the part does not start with a digit.
std::optional<long> LeadingNumber(std::string_view part) {
  // Example: "12.6abc" gives 12.6, rounded to 13; ".5" and an empty part give nothing.
  if (part.empty() || part.front() < '0' || part.front() > '9') return std::nullopt;
  double value = 0;
  std::size_t i = 0;
  for (; i < part.size() && part[i] >= '0' && part[i] <= '9'; ++i) value = value * 10 + (part[i] - '0');
  if (i < part.size() && part[i] == '.') {
    double scale = 0.1;
    for (++i; i < part.size() && part[i] >= '0' && part[i] <= '9'; ++i, scale /= 10) value += (part[i] - '0') * scale;
  }
  // Values beyond the 32-bit range give nothing rather than overflowing.
  if (value > 2147483647.0) return std::nullopt;
  return std::lround(value);
}

// The first two blank-separated parts of `text`.
std::array<std::string_view, 2> FirstTwoParts(std::string_view text) {
  std::array<std::string_view, 2> parts{};
  for (auto& part : parts) {
    while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
    const auto end = text.find(' ');
    part = text.substr(0, end);
    // The rest keeps its leading blank, which the next round skips. A missing second part stays
    // empty and so fails LeadingNumber.
    text = end == std::string_view::npos ? std::string_view{} : text.substr(end);
  }
  return parts;
}

std::optional<std::pair<long, long>> TwoNumbers(std::string_view text) {
  const auto parts = FirstTwoParts(text);
  const auto first = LeadingNumber(parts[0]);
  const auto second = LeadingNumber(parts[1]);
  if (!first || !second) return std::nullopt;
  return std::pair{*first, *second};
}

}  // namespace

std::optional<MailboxSize> ParseStatReply(std::string_view line) {
  // The first four characters are skipped: "+OK 3 4500" gives 3 messages of 4500 bytes.
  const auto numbers = TwoNumbers(TrimBlanks(line.size() > 4 ? line.substr(4) : std::string_view{}));
  if (!numbers) return std::nullopt;
  return MailboxSize{numbers->first, numbers->second};
}

std::optional<ListEntry> ParseListEntry(std::string_view line) {
  const auto numbers = TwoNumbers(line);
  if (!numbers) return std::nullopt;
  return ListEntry{numbers->first, numbers->second};
}

std::string SizeNumberText(long bytes, char decimal_separator) {
  // Thousandths of a kilobyte, rounded half away from zero, in whole numbers so that no binary
  // fraction tips a digit.
  const long long thousandths = (static_cast<long long>(bytes) * 2000 + (bytes < 0 ? -1024 : 1024)) / 2048;
  // Example: 1000 bytes give (2000000 + 1024) / 2048 = 977, so whole 0 and fraction 977. -1000
  // bytes give -977, because the division truncates toward zero.
  const long long whole = std::llabs(thousandths) / 1000;
  long long fraction = std::llabs(thousandths) % 1000;
  std::string digits = std::to_string(fraction);
  // Padded to three digits, then trailing zeros cut down to one. For example, 10 bytes give 10,
  // which becomes "010", then "01", for "0.01".
  digits.insert(0, 3 - digits.size(), '0');
  while (digits.size() > 1 && digits.back() == '0') digits.pop_back();
  std::string text = thousandths < 0 ? "-" : "";
  text += std::to_string(whole);
  text += decimal_separator;
  text += digits;
  return text;
}

std::string SizeText(long bytes, char decimal_separator) {
  return SizeNumberText(bytes, decimal_separator) + "KB";
}

std::optional<HeaderValue> HeaderColumn(std::string_view line) {
  static constexpr std::array<std::pair<std::string_view, MessageColumn>, 4> kPrefixes{{
      {"from:", MessageColumn::kFrom},
      {"to:", MessageColumn::kTo},
      {"subject:", MessageColumn::kSubject},
      {"date:", MessageColumn::kDate},
  }};
  for (const auto& [prefix, column] : kPrefixes) {
    if (line.size() < prefix.size()) continue;
    bool match = true;
    for (std::size_t i = 0; i < prefix.size() && match; ++i) {
      // Only ASCII capitals are lowered. "SUBJECT:" matches, but the prefix must start the line,
      // so "X-To:" does not.
      const char c = line[i] >= 'A' && line[i] <= 'Z' ? static_cast<char>(line[i] - 'A' + 'a') : line[i];
      match = c == prefix[i];
    }
    if (match) return HeaderValue{column, DecodeEncodedWords(TrimBlanks(line.substr(prefix.size())))};
  }
  return std::nullopt;
}

long RoundedPercent(long done, long total) {
  if (total == 0) return 0;
  // Example: 2 of 3 gives 66.67, rounded to 67.
  return std::lround(100.0 / static_cast<double>(total) * static_cast<double>(done));
}

}  // namespace kx
