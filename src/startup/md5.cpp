#include "startup/md5.h"

#include <cstring>

namespace kx {
namespace {

constexpr std::uint32_t F(std::uint32_t x, std::uint32_t y, std::uint32_t z) { return (x & y) | (~x & z); }
constexpr std::uint32_t G(std::uint32_t x, std::uint32_t y, std::uint32_t z) { return (x & z) | (y & ~z); }
constexpr std::uint32_t H(std::uint32_t x, std::uint32_t y, std::uint32_t z) { return x ^ y ^ z; }
constexpr std::uint32_t I(std::uint32_t x, std::uint32_t y, std::uint32_t z) { return y ^ (x | ~z); }

template <std::uint32_t (*Fn)(std::uint32_t, std::uint32_t, std::uint32_t)>
inline void Step(std::uint32_t& a, std::uint32_t b, std::uint32_t c, std::uint32_t d, std::uint32_t x,
                 int s, std::uint32_t t) {
  a = b + MD5::LongLeftRotate(a + Fn(b, c, d) + x + t, s);
}

inline std::uint32_t LoadLittleEndian(const std::uint8_t* p) {
  return std::uint32_t{p[0]} | (std::uint32_t{p[1]} << 8) | (std::uint32_t{p[2]} << 16) |
         (std::uint32_t{p[3]} << 24);
}

std::string SignedText(std::uint32_t word) { return std::to_string(static_cast<std::int32_t>(word)); }

}  // namespace

void MD5::MD5Init() {
  state_ = {0x67452301u, 0xEFCDAB89u, 0x98BADCFEu, 0x10325476u};
  byte_counter_ = 0;
}

std::string MD5::RegisterA() const { return SignedText(state_[0]); }
std::string MD5::RegisterB() const { return SignedText(state_[1]); }
std::string MD5::RegisterC() const { return SignedText(state_[2]); }
std::string MD5::RegisterD() const { return SignedText(state_[3]); }

std::string MD5::GetValues() const {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string out;
  out.reserve(32);
  for (std::uint32_t word : state_) {
    for (int i = 0; i < 4; ++i) {
      const unsigned byte = (word >> (8 * i)) & 0xFF;
      out += kHex[byte >> 4];
      out += kHex[byte & 0xF];
    }
  }
  return out;
}

void MD5::MD5Update(std::int32_t input_len, const std::uint8_t* input_buffer) {
  if (input_len <= 0) return;
  std::size_t fill = static_cast<std::uint32_t>(byte_counter_) % 64;
  // Wrapping addition: past 2^31 bytes the counter goes negative, as the signed original does.
  byte_counter_ = static_cast<std::int32_t>(static_cast<std::uint32_t>(byte_counter_) +
                                            static_cast<std::uint32_t>(input_len));
  std::size_t remaining = static_cast<std::size_t>(input_len);
  if (fill > 0) {
    const std::size_t take = std::min(remaining, 64 - fill);
    std::memcpy(buffer_.data() + fill, input_buffer, take);
    input_buffer += take;
    remaining -= take;
    if (fill + take < 64) return;
    Transform(buffer_.data());
  }
  for (; remaining >= 64; remaining -= 64, input_buffer += 64) Transform(input_buffer);
  if (remaining > 0) std::memcpy(buffer_.data(), input_buffer, remaining);
}

void MD5::MD5Final() {
  // The bit length comes from the signed byte counter in 32-bit arithmetic; the high word is 0.
  const std::uint32_t bit_length_low = static_cast<std::uint32_t>(byte_counter_) << 3;
  const std::size_t fill = static_cast<std::uint32_t>(byte_counter_) % 64;
  std::uint8_t padding[72] = {0x80};
  const std::size_t pad_len = fill < 56 ? 56 - fill : 120 - fill;
  MD5Update(static_cast<std::int32_t>(pad_len), padding);
  std::uint8_t length[8] = {};
  for (int i = 0; i < 4; ++i) length[i] = static_cast<std::uint8_t>(bit_length_low >> (8 * i));
  MD5Update(8, length);
}

std::string MD5::DigestStrToHexStr(std::string_view source) {
  MD5Init();
  const auto* bytes = reinterpret_cast<const std::uint8_t*>(source.data());
  std::size_t remaining = source.size();
  // Feed in pieces that fit the signed length parameter.
  constexpr std::size_t kPiece = 1u << 30;
  while (remaining > 0) {
    const std::size_t piece = std::min(remaining, kPiece);
    MD5Update(static_cast<std::int32_t>(piece), bytes);
    bytes += piece;
    remaining -= piece;
  }
  MD5Final();
  return GetValues();
}

void MD5::Transform(const std::uint8_t* block) {
  std::uint32_t x[16];
  for (int i = 0; i < 16; ++i) x[i] = LoadLittleEndian(block + 4 * i);
  std::uint32_t a = state_[0], b = state_[1], c = state_[2], d = state_[3];

  Step<F>(a, b, c, d, x[0], 7, 0xd76aa478); Step<F>(d, a, b, c, x[1], 12, 0xe8c7b756);
  Step<F>(c, d, a, b, x[2], 17, 0x242070db); Step<F>(b, c, d, a, x[3], 22, 0xc1bdceee);
  Step<F>(a, b, c, d, x[4], 7, 0xf57c0faf); Step<F>(d, a, b, c, x[5], 12, 0x4787c62a);
  Step<F>(c, d, a, b, x[6], 17, 0xa8304613); Step<F>(b, c, d, a, x[7], 22, 0xfd469501);
  Step<F>(a, b, c, d, x[8], 7, 0x698098d8); Step<F>(d, a, b, c, x[9], 12, 0x8b44f7af);
  Step<F>(c, d, a, b, x[10], 17, 0xffff5bb1); Step<F>(b, c, d, a, x[11], 22, 0x895cd7be);
  Step<F>(a, b, c, d, x[12], 7, 0x6b901122); Step<F>(d, a, b, c, x[13], 12, 0xfd987193);
  Step<F>(c, d, a, b, x[14], 17, 0xa679438e); Step<F>(b, c, d, a, x[15], 22, 0x49b40821);

  Step<G>(a, b, c, d, x[1], 5, 0xf61e2562); Step<G>(d, a, b, c, x[6], 9, 0xc040b340);
  Step<G>(c, d, a, b, x[11], 14, 0x265e5a51); Step<G>(b, c, d, a, x[0], 20, 0xe9b6c7aa);
  Step<G>(a, b, c, d, x[5], 5, 0xd62f105d); Step<G>(d, a, b, c, x[10], 9, 0x02441453);
  Step<G>(c, d, a, b, x[15], 14, 0xd8a1e681); Step<G>(b, c, d, a, x[4], 20, 0xe7d3fbc8);
  Step<G>(a, b, c, d, x[9], 5, 0x21e1cde6); Step<G>(d, a, b, c, x[14], 9, 0xc33707d6);
  Step<G>(c, d, a, b, x[3], 14, 0xf4d50d87); Step<G>(b, c, d, a, x[8], 20, 0x455a14ed);
  Step<G>(a, b, c, d, x[13], 5, 0xa9e3e905); Step<G>(d, a, b, c, x[2], 9, 0xfcefa3f8);
  Step<G>(c, d, a, b, x[7], 14, 0x676f02d9); Step<G>(b, c, d, a, x[12], 20, 0x8d2a4c8a);

  Step<H>(a, b, c, d, x[5], 4, 0xfffa3942); Step<H>(d, a, b, c, x[8], 11, 0x8771f681);
  Step<H>(c, d, a, b, x[11], 16, 0x6d9d6122); Step<H>(b, c, d, a, x[14], 23, 0xfde5380c);
  Step<H>(a, b, c, d, x[1], 4, 0xa4beea44); Step<H>(d, a, b, c, x[4], 11, 0x4bdecfa9);
  Step<H>(c, d, a, b, x[7], 16, 0xf6bb4b60); Step<H>(b, c, d, a, x[10], 23, 0xbebfbc70);
  Step<H>(a, b, c, d, x[13], 4, 0x289b7ec6); Step<H>(d, a, b, c, x[0], 11, 0xeaa127fa);
  Step<H>(c, d, a, b, x[3], 16, 0xd4ef3085); Step<H>(b, c, d, a, x[6], 23, 0x04881d05);
  Step<H>(a, b, c, d, x[9], 4, 0xd9d4d039); Step<H>(d, a, b, c, x[12], 11, 0xe6db99e5);
  Step<H>(c, d, a, b, x[15], 16, 0x1fa27cf8); Step<H>(b, c, d, a, x[2], 23, 0xc4ac5665);

  Step<I>(a, b, c, d, x[0], 6, 0xf4292244); Step<I>(d, a, b, c, x[7], 10, 0x432aff97);
  Step<I>(c, d, a, b, x[14], 15, 0xab9423a7); Step<I>(b, c, d, a, x[5], 21, 0xfc93a039);
  Step<I>(a, b, c, d, x[12], 6, 0x655b59c3); Step<I>(d, a, b, c, x[3], 10, 0x8f0ccc92);
  Step<I>(c, d, a, b, x[10], 15, 0xffeff47d); Step<I>(b, c, d, a, x[1], 21, 0x85845dd1);
  Step<I>(a, b, c, d, x[8], 6, 0x6fa87e4f); Step<I>(d, a, b, c, x[15], 10, 0xfe2ce6e0);
  Step<I>(c, d, a, b, x[6], 15, 0xa3014314); Step<I>(b, c, d, a, x[13], 21, 0x4e0811a1);
  Step<I>(a, b, c, d, x[4], 6, 0xf7537e82); Step<I>(d, a, b, c, x[11], 10, 0xbd3af235);
  Step<I>(c, d, a, b, x[2], 15, 0x2ad7d2bb); Step<I>(b, c, d, a, x[9], 21, 0xeb86d391);

  state_[0] += a;
  state_[1] += b;
  state_[2] += c;
  state_[3] += d;
}

std::string MD5OfString(std::string_view text) {
  MD5 md5;
  return md5.DigestStrToHexStr(text);
}

}  // namespace kx
