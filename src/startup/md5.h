#pragma once
// RFC 1321 MD5. The byte counter is a signed 32-bit number as in the original design, so one digest
// covers less than 2^28 bytes (256 MiB); callers stay far below that.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace kx {

class MD5 {
 public:
  MD5() { MD5Init(); }

  // The chaining words as signed decimal text.
  std::string RegisterA() const;
  std::string RegisterB() const;
  std::string RegisterC() const;
  std::string RegisterD() const;

  // Digests the whole file; nullopt when it cannot be opened or a read fails, rather than the
  // digest of the bytes read so far.
  std::optional<std::string> DigestFileToHexStr(const std::string& file_name);
  // Digests the text as single-byte characters (one byte per char) and returns the upper-case hex.
  std::string DigestStrToHexStr(std::string_view source);
  // A, B, C, D, each least significant byte first, as upper-case hex.
  std::string GetValues() const;

  void MD5Init();
  void MD5Final();
  void MD5Update(std::int32_t input_len, const std::uint8_t* input_buffer);

  static std::uint32_t LongLeftRotate(std::uint32_t value, int bits) {
    return (value << bits) | (value >> (32 - bits));
  }

 private:
  void Transform(const std::uint8_t* block);

  std::array<std::uint32_t, 4> state_{};
  std::int32_t byte_counter_ = 0;
  std::array<std::uint8_t, 64> buffer_{};
};

// Upper-case hex MD5 of the text.
std::string MD5OfString(std::string_view text);

}  // namespace kx
