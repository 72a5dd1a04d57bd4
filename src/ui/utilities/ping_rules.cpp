#include "ui/utilities/ping_rules.h"

#include <cstdio>
#include <numeric>

#include "platform/message_box.h"
#include "startup/config_reader.h"

namespace kx {
namespace {

std::string_view TrimBlanks(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
  return text;
}

std::vector<std::string_view> SplitAtDots(std::string_view text) {
  std::vector<std::string_view> parts;
  std::size_t pos = 0;
  while (true) {
    const std::size_t dot = text.find('.', pos);
    parts.push_back(text.substr(pos, dot == std::string_view::npos ? std::string_view::npos : dot - pos));
    if (dot == std::string_view::npos) return parts;
    pos = dot + 1;
  }
}

struct StatusText {
  std::uint32_t code;
  const char* text;
};

constexpr StatusText kStatusTexts[] = {
    {0, "ip success"},
    {2000, "ping timeout"},
    {11001, "ip buf too_small"},
    {11002, "ip dest net unreachable"},
    {11003, "ip dest host unreachable"},
    {11004, "ip dest prot unreachable"},
    {11005, "ip dest port unreachable"},
    {11006, "ip no resources"},
    {11007, "ip bad option"},
    {11008, "ip hw_error"},
    {11009, "ip packet too_big"},
    {11010, "ip req timed out"},
    {11011, "ip bad req"},
    {11012, "ip bad route"},
    {11013, "ip ttl expired transit"},
    {11014, "ip ttl expired reassem"},
    {11015, "ip param_problem"},
    {11016, "ip source quench"},
    {11017, "ip option too_big"},
    {11018, "ip bad destination"},
    {11019, "ip addr deleted"},
    {11020, "ip mtu change (interface)"},
    {11021, "ip mtu_change"},
    {11022, "ip unload"},
    {11023, "ip addr added"},
    {11050, "ip general failure"},
    {11255, "ip pending"},
};

}  // namespace

bool IsNumericText(std::string_view text) {
  text = TrimBlanks(text);
  if (!text.empty() && (text.front() == '+' || text.front() == '-')) text.remove_prefix(1);
  bool digit = false;
  bool point = false;
  for (const char c : text) {
    if (c >= '0' && c <= '9') {
      digit = true;
    } else if (c == '.' && !point) {
      point = true;
    } else {
      return false;
    }
  }
  return digit;
}

bool IsDottedAddress(std::string_view text) {
  const auto parts = SplitAtDots(text);
  if (parts.size() != 4 || text == "255.255.255.255") return false;
  for (std::size_t i = 0; i < parts.size(); ++i) {
    if (!IsNumericText(parts[i])) return false;
    const double value = ParseLeadingDecimal(parts[i]);
    if (value < 0 || value > 255) return false;
    if (i + 1 == parts.size() && std::to_string(static_cast<int>(value)) != parts[i]) return false;
  }
  return true;
}

std::uint32_t DottedToAddress(std::string_view text) {
  const auto parts = SplitAtDots(text);
  if (parts.size() != 4) return 0;
  std::uint32_t address = 0;
  for (std::size_t i = 0; i < parts.size(); ++i) {
    if (!IsNumericText(parts[i])) return 0;
    // The last two hexadecimal digits of the number, as two's complement for a negative one.
    const auto byte = static_cast<std::uint32_t>(static_cast<long long>(ParseLeadingDecimal(parts[i])) & 0xFF);
    address |= byte << (8 * i);
  }
  return address;
}

std::string DottedText(std::string_view raw_address) {
  std::string text;
  for (const char byte : raw_address) {
    if (!text.empty()) text += '.';
    text += std::to_string(static_cast<unsigned char>(byte));
  }
  return text;
}

bool HostNeedsLookup(std::string_view host_text) {
  return !IsNumericText(host_text.substr(0, 2));
}

double CountValue(std::string_view text) {
  return ParseLeadingDecimal(text);
}

std::string CountText(double value) {
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "%.15g", value);
  return buffer;
}

std::string EchoStatusText(std::uint32_t status) {
  for (const StatusText& entry : kStatusTexts) {
    if (entry.code == status) return entry.text;
  }
  return "unknown  msg returned";
}

std::string EchoStatusLine(std::uint32_t status) {
  return std::to_string(status) + "   [ " + EchoStatusText(status) + " ]";
}

std::string EchoRecord(const EchoReply& reply) {
  std::string record = EchoStatusLine(reply.status) + "\r\n";
  record += std::to_string(static_cast<std::int32_t>(reply.address)) + "\r\n";
  record += std::to_string(reply.round_trip_ms) + " ms\r\n";
  record += std::to_string(reply.data_size) + " bytes\r\n";
  if (!reply.data.empty() && reply.data.front() != '\0') record += reply.data.substr(0, reply.data.find('\0')) + "\r\n";
  record += std::to_string(static_cast<std::int32_t>(reply.data_pointer)) + "\r\n";
  return record;
}

std::string TwoDecimals(std::uint64_t numerator, std::uint64_t denominator) {
  if (denominator == 0) return "0";
  std::uint64_t hundredths = numerator * 100 / denominator;
  const std::uint64_t remainder = numerator * 100 % denominator;
  if (2 * remainder > denominator || (2 * remainder == denominator && hundredths % 2 == 1)) ++hundredths;
  std::string text = std::to_string(hundredths / 100);
  const std::uint64_t fraction = hundredths % 100;
  if (fraction != 0) {
    text += '.';
    text += static_cast<char>('0' + fraction / 10);
    if (fraction % 10 != 0) text += static_cast<char>('0' + fraction % 10);
  }
  return text;
}

PingStatistics DoFindAverage(const std::vector<std::uint32_t>& reply_times, std::size_t failed) {
  PingStatistics statistics;
  if (!reply_times.empty()) {
    const std::uint64_t sum = std::accumulate(reply_times.begin(), reply_times.end(), std::uint64_t{0});
    statistics.average = TwoDecimals(sum, reply_times.size()) + " ms";
  }
  if (failed == 0) {
    statistics.lost = "0%";
    statistics.received = "100%";
    return statistics;
  }
  const std::uint64_t all = reply_times.size() + failed;
  statistics.received = TwoDecimals(100 * reply_times.size(), all) + "%";
  statistics.lost = TwoDecimals(100 * failed, all) + "%";
  return statistics;
}

std::optional<SocketServiceProblem> SocketStartProblem(const SocketServiceInfo& info) {
  if (info.error != 0) {
    return SocketServiceProblem{
        std::string("Windows Sockets for 32 bit Windows ") + "environments is not successfully responding.", kMbOk};
  }
  const int major = info.version & 0xFF;
  const int minor = info.version >> 8;
  if (major < 1 || (major == 1 && minor < 1)) {
    return SocketServiceProblem{"Windows Sockets Version " + std::to_string(major) + "." + std::to_string(minor) +
                                    " is not supported by Windows " + "Sockets for 32 bit Windows environments.",
                                kMbIconWarning};
  }
  if (info.max_sockets < 1) {
    return SocketServiceProblem{std::string("This application requires a minimum of ") + "1" + " supported sockets.",
                                kMbIconWarning};
  }
  return std::nullopt;
}

std::string SocketCleanupMessage(int result) {
  return "Windows Sockets error " + std::to_string(result) + " occurred in Cleanup.";
}

}  // namespace kx
