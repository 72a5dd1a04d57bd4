#pragma once
// How the mailbox cleaner reads the POP3 server's STAT, LIST and TOP replies, and how it writes
// sizes and progress.

#include <optional>
#include <string>
#include <string_view>

namespace kx {

struct MailboxSize {
  long messages = 0;
  long bytes = 0;
};

// "+OK count bytes": both numbers, or nothing when the reply does not carry two.
std::optional<MailboxSize> ParseStatReply(std::string_view line);

struct ListEntry {
  long number = 0;
  long bytes = 0;
};

// "number bytes" of a LIST reply; nothing for the closing "." or any line that is not an entry.
std::optional<ListEntry> ParseListEntry(std::string_view line);

// Kilobytes with at least one and at most three decimals and the user's decimal separator, then
// "KB": 1536 bytes give "1.5KB", 1000 give "0.977KB", 2048 give "2.0KB".
std::string SizeNumberText(long bytes, char decimal_separator);
std::string SizeText(long bytes, char decimal_separator);

// The list columns, in their order.
enum class MessageColumn { kSize = 0, kSubject = 1, kFrom = 2, kTo = 3, kDate = 4 };
inline constexpr int kMessageColumns = 5;

struct HeaderValue {
  MessageColumn column;
  std::string value;  // trimmed, encoded words decoded
};

// A header line that fills a column ("From:", "To:", "Subject:", "Date:" in any case).
std::optional<HeaderValue> HeaderColumn(std::string_view line);

// 100 / total * done, rounded to a whole number (the deletion and list progress).
long RoundedPercent(long done, long total);

}  // namespace kx
