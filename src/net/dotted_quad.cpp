/*
 * Parses IPv4 address text the way inet_addr does, and formats an address as dotted-quad text.
 * InetAddr cuts the text at its first whitespace and splits it on dots into at most four parts.
 * ParsePart reads each part, and the part count decides each part's range. The parts are packed
 * into a host-order number, which ToNetworkOrder lays out most significant byte first. InetNtoa
 * prints those bytes in memory order, so it shows what InetAddr produced.
 */
#include "net/dotted_quad.h"

#include <array>
#include <cctype>
#include <cstring>

#include "platform/sockets.h"

namespace kx {
namespace {

// One part: decimal, octal with a leading 0, hex with 0x. False on anything else or overflow.
bool ParsePart(std::string_view text, std::uint64_t& value) {
  unsigned base = 10;
  // The prefix picks the base: "0x1F" is 31, "010" is 8 and "10" is 10. A lone "0" stays decimal.
  if (text.size() > 1 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) {
    base = 16;
    text.remove_prefix(2);
  } else if (text.size() > 1 && text[0] == '0') {
    base = 8;
    text.remove_prefix(1);
  }
  // "0x" alone is zero to inet_addr, as is "0".
  value = 0;
  for (const char c : text) {
    unsigned digit = 0;
    if (c >= '0' && c <= '9') {
      digit = static_cast<unsigned>(c - '0');
    } else if (base == 16 && std::isxdigit(static_cast<unsigned char>(c))) {
      digit = static_cast<unsigned>(std::tolower(static_cast<unsigned char>(c)) - 'a' + 10);
    } else {
      return false;
    }
    // This rejects a digit too large for the base, such as the 9 in octal "09", as well as a hex
    // letter outside hex.
    if (digit >= base) return false;
    value = value * base + digit;
    // The check runs after every digit, and value is 64-bit, so one more digit can never wrap
    // before the check sees it.
    if (value > 0xFFFFFFFFull) return false;
  }
  return true;
}

std::uint32_t ToNetworkOrder(std::uint32_t host) {
  const std::array<std::uint8_t, 4> bytes{static_cast<std::uint8_t>(host >> 24), static_cast<std::uint8_t>(host >> 16),
                                          static_cast<std::uint8_t>(host >> 8), static_cast<std::uint8_t>(host)};
  std::uint32_t network = 0;
  std::memcpy(&network, bytes.data(), sizeof network);  // most significant byte first in memory
  return network;
}

}  // namespace

std::uint32_t InetAddr(std::string_view text) {
  // Whitespace ends the address, as it does for inet_addr.
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (std::isspace(static_cast<unsigned char>(text[i]))) {
      text = text.substr(0, i);
      break;
    }
  }
  if (text.empty()) return kInaddrNone;
  std::array<std::uint64_t, 4> parts{};
  std::size_t count = 0;
  for (;;) {
    const std::size_t dot = text.find('.');
    const std::string_view part = text.substr(0, dot);
    // An empty part rejects "1..2" and a trailing dot as in "1.2.3.4.". The count test rejects a
    // fifth part.
    if (part.empty() || count == 4 || !ParsePart(part, parts[count])) return kInaddrNone;
    ++count;
    if (dot == std::string_view::npos) break;
    text.remove_prefix(dot + 1);
  }
  std::uint64_t host = 0;
  switch (count) {
    case 1: host = parts[0]; break;
    case 2:
      if (parts[0] > 0xFF || parts[1] > 0xFFFFFF) return kInaddrNone;
      // For example, "127.1" gives parts 127 and 1, which pack to 0x7F000001.
      host = parts[0] << 24 | parts[1];
      break;
    case 3:
      if (parts[0] > 0xFF || parts[1] > 0xFF || parts[2] > 0xFFFF) return kInaddrNone;
      // For example, "10.1.300" packs to 0x0A01012C, because the last part fills the low 16 bits.
      host = parts[0] << 24 | parts[1] << 16 | parts[2];
      break;
    default:
      for (std::size_t i = 0; i < 4; ++i) {
        if (parts[i] > 0xFF) return kInaddrNone;
      }
      host = parts[0] << 24 | parts[1] << 16 | parts[2] << 8 | parts[3];
      break;
  }
  return ToNetworkOrder(static_cast<std::uint32_t>(host));
}

std::string InetNtoa(std::uint32_t address) {
  std::array<std::uint8_t, 4> bytes{};
  // The bytes are already in network order in memory, so the first one printed is the most
  // significant.
  std::memcpy(bytes.data(), &address, sizeof address);
  std::string text;
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    if (i > 0) text += '.';
    text += std::to_string(bytes[i]);
  }
  return text;
}

}  // namespace kx
