#include "startup/base64.h"

#include <array>
#include <cstring>

namespace kx {
namespace {

constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

// Alphabet value of each byte; -1 for everything outside the alphabet, the pad character included.
constexpr std::array<std::int8_t, 256> MakeDecodeTable() {
  std::array<std::int8_t, 256> table{};
  for (auto& v : table) v = -1;
  for (int i = 0; i < 64; ++i) table[static_cast<unsigned char>(kAlphabet[i])] = static_cast<std::int8_t>(i);
  return table;
}
constexpr auto kDecode = MakeDecodeTable();

// Both characters for every 12-bit value, so that three bytes take two look-ups.
constexpr std::array<std::array<char, 2>, 4096> MakePairTable() {
  std::array<std::array<char, 2>, 4096> table{};
  for (int v = 0; v < 4096; ++v) table[v] = {kAlphabet[v >> 6], kAlphabet[v & 63]};
  return table;
}
constexpr auto kPairs = MakePairTable();

}  // namespace

std::string Base64Encode(std::span<const std::uint8_t> bytes) {
  const std::size_t n = bytes.size();
  std::string out((n + 2) / 3 * 4, '\0');
  char* o = out.data();
  const std::uint8_t* p = bytes.data();
  std::size_t i = 0;
  for (; i + 3 <= n; i += 3, p += 3, o += 4) {
    const std::uint32_t v = (std::uint32_t{p[0]} << 16) | (std::uint32_t{p[1]} << 8) | p[2];
    std::memcpy(o, kPairs[v >> 12].data(), 2);
    std::memcpy(o + 2, kPairs[v & 0xFFF].data(), 2);
  }
  if (n - i == 1) {
    o[0] = kAlphabet[p[0] >> 2];
    o[1] = kAlphabet[(p[0] & 3) << 4];
    o[2] = '=';
    o[3] = '=';
  } else if (n - i == 2) {
    o[0] = kAlphabet[p[0] >> 2];
    o[1] = kAlphabet[((p[0] & 3) << 4) | (p[1] >> 4)];
    o[2] = kAlphabet[(p[1] & 15) << 2];
    o[3] = '=';
  }
  return out;
}

std::vector<std::uint8_t> Base64Decode(std::string_view text) {
  const std::size_t len = text.size();
  if (len == 0 || len % 4 != 0) return {};
  std::size_t size = len / 4 * 3;
  if (text.ends_with("==")) {
    size -= 2;
  } else if (text.ends_with("=")) {
    size -= 1;
  }
  std::vector<std::uint8_t> out(size);
  std::size_t w = 0;
  auto put = [&](unsigned value) {
    // A pad inside the text writes fewer bytes than the size counted, so the tail stays zero; a
    // pad counted at the end but written in full would overrun without this guard.
    if (w < size) out[w++] = static_cast<std::uint8_t>(value);
  };
  const auto* s = reinterpret_cast<const unsigned char*>(text.data());
  for (std::size_t i = 0; i < len; i += 4) {
    const int d1 = kDecode[s[i]], d2 = kDecode[s[i + 1]], d3 = kDecode[s[i + 2]], d4 = kDecode[s[i + 3]];
    if ((d1 | d2 | d3 | d4) >= 0 && w + 3 <= size) {
      const std::uint32_t v = (std::uint32_t(d1) << 18) | (std::uint32_t(d2) << 12) | (std::uint32_t(d3) << 6) |
                              std::uint32_t(d4);
      out[w] = static_cast<std::uint8_t>(v >> 16);
      out[w + 1] = static_cast<std::uint8_t>(v >> 8);
      out[w + 2] = static_cast<std::uint8_t>(v);
      w += 3;
      continue;
    }
    // -1 acts as 63 in the masks: all six bits set.
    const unsigned m1 = d1 & 63, m2 = d2 & 63, m3 = d3 & 63, m4 = d4 & 63;
    const unsigned first = (m1 << 2) | ((m2 & 48) >> 4);
    const unsigned second = ((m2 & 15) << 4) | ((m3 & 60) >> 2);
    const unsigned third = ((static_cast<unsigned>(d3) << 6) & 255) | m4;
    if (d4 == -1) {
      put(first);
      if (d3 != -1) put(second);
    } else {
      put(first);
      put(second);
      put(third);
    }
  }
  return out;
}

}  // namespace kx
