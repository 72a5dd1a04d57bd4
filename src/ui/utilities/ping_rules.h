#pragma once
// The ping tool's rules over text: addresses typed into the host box, the count box, the status
// record of each echo and the statistics of a series.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/icmp_echo.h"
#include "platform/sockets.h"

namespace kx {

inline constexpr char kEchoData[] = "Echo This";
inline constexpr std::uint32_t kEchoTimeoutMs = 2000;
inline constexpr int kMaxEchoes = 100;
inline constexpr std::uint32_t kEchoSuccess = 0;
inline constexpr std::uint32_t kEchoBadDestination = 11018;

// A number as the classic numeric test takes it: blanks around, an optional sign, digits with an
// optional point, at least one digit.
bool IsNumericText(std::string_view text);

// A dotted IPv4 address: exactly three dots, every part a number from 0 to 255, the last one
// written without leading zeros or blanks; never "255.255.255.255".
bool IsDottedAddress(std::string_view text);

// The four parts of "a.b.c.d", each taken modulo 256, as a + b*2^8 + c*2^16 + d*2^24 (the address
// in network byte order); 0 unless there are exactly four numeric parts.
std::uint32_t DottedToAddress(std::string_view text);

// The address of raw network-order bytes, "a.b.c.d".
std::string DottedText(std::string_view raw_address);

// The host box is looked up unless its first two characters form a number.
bool HostNeedsLookup(std::string_view host_text);

// The count box's value: the number its text starts with, 0 when it starts with none.
double CountValue(std::string_view text);
// A count as the box shows it: "4", "1.5".
std::string CountText(double value);

std::string EchoStatusText(std::uint32_t status);
// "<code>   [ <text> ]"
std::string EchoStatusLine(std::uint32_t status);
// The lines the status record gets for one echo, each ended by CR LF.
std::string EchoRecord(const EchoReply& reply);

// numerator / denominator rounded to two decimals, halves to even, written without trailing zeros
// ("20", "20.5", "33.33").
std::string TwoDecimals(std::uint64_t numerator, std::uint64_t denominator);

// What the statistics labels show after a change of the received and lost lists.
struct PingStatistics {
  std::optional<std::string> average;  // nullopt: the label keeps its text
  std::string lost;
  std::string received;
};
PingStatistics DoFindAverage(const std::vector<std::uint32_t>& reply_times, std::size_t failed);

// A problem of the socket service start, with its message; nullopt when the service is usable.
struct SocketServiceProblem {
  std::string text;
  std::uint32_t flags = 0;
};
std::optional<SocketServiceProblem> SocketStartProblem(const SocketServiceInfo& info);
std::string SocketCleanupMessage(int result);

}  // namespace kx
