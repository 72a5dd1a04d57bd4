#pragma once
// The values SendData takes and GetData/PeekData give, with the OLE Automation VARIANT type
// codes that name them, and their byte forms on the wire.

#include <cstdint>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace kx {

// VARIANT type codes, as varType takes them.
inline constexpr int kVarInteger = 2;       // 16-bit integer
inline constexpr int kVarLong = 3;          // 32-bit integer
inline constexpr int kVarSingle = 4;        // 32-bit float
inline constexpr int kVarDouble = 5;        // 64-bit float
inline constexpr int kVarCurrency = 6;      // 64-bit integer holding the value x 10,000
inline constexpr int kVarDate = 7;          // 64-bit float, days
inline constexpr int kVarString = 8;        // text, one byte per character (ANSI code page)
inline constexpr int kVarBoolean = 11;      // 16-bit, true -1
inline constexpr int kVarByte = 17;         // one byte
inline constexpr int kVarByteArray = 8209;  // array of bytes

struct Currency {
  std::int64_t scaled = 0;  // the value x 10,000
  bool operator==(const Currency&) const = default;
};

struct Date {
  double days = 0;
  bool operator==(const Date&) const = default;
};

using ByteArray = std::vector<std::uint8_t>;

// std::monostate stands for a value of any other type: it has no bytes.
// Text holds the ANSI bytes as they are.
using SocketValue = std::variant<std::monostate, std::int16_t, std::int32_t, float, double, Currency, Date, std::string,
                                 bool, std::uint8_t, ByteArray>;

// The value's bytes: little-endian numbers, text and arrays unchanged.
ByteArray ValueBytes(const SocketValue& value);

// The number of bytes a fixed-size type reads; nothing for text, byte arrays and unknown codes.
std::optional<std::size_t> FixedSizeOf(int var_type);

// Reads a value of a known type code from the front of `bytes`; nothing when the code is
// unknown or the bytes are fewer than the type needs. Text and byte arrays take all the bytes.
std::optional<SocketValue> ValueFromBytes(int var_type, const ByteArray& bytes);

}  // namespace kx
