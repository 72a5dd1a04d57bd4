/*
 * Converts SocketValue alternatives to and from the bytes sent on the wire. ValueBytes copies text
 * and byte arrays unchanged and writes numbers in machine order, which the static_assert pins to
 * little-endian. ValueFromBytes reverses this: after FixedSizeOf confirms there are enough bytes,
 * it reads a fixed-size number from the front of the buffer.
 */
#include "net/socket_value.h"

#include <bit>
#include <cstring>
#include <type_traits>

namespace kx {
namespace {

template <typename T>
void AppendLittleEndian(ByteArray& out, T value) {
  // Compilation fails on a big-endian machine, which is what lets a plain memcpy serve as
  // little-endian.
  static_assert(std::endian::native == std::endian::little, "wire order is the machine's order here");
  const std::size_t at = out.size();
  out.resize(at + sizeof value);
  std::memcpy(out.data() + at, &value, sizeof value);
}

template <typename T>
T ReadLittleEndian(const ByteArray& bytes) {
  T value{};
  std::memcpy(&value, bytes.data(), sizeof value);
  return value;
}

}  // namespace

ByteArray ValueBytes(const SocketValue& value) {
  ByteArray out;
  std::visit(
      [&out](const auto& v) {
        using T = std::decay_t<decltype(v)>;
        // A monostate value adds no bytes, so sending it sends nothing.
        if constexpr (std::is_same_v<T, std::monostate>) {
        } else if constexpr (std::is_same_v<T, std::string>) {
          out.assign(v.begin(), v.end());
        } else if constexpr (std::is_same_v<T, ByteArray>) {
          out = v;
        } else if constexpr (std::is_same_v<T, bool>) {
          // True becomes the two bytes FF FF (-1) and false becomes two zero bytes.
          AppendLittleEndian<std::int16_t>(out, v ? -1 : 0);
        } else if constexpr (std::is_same_v<T, Currency>) {
          // Only the scaled integer goes out, so a currency of 1.5 is sent as the int64 15000.
          AppendLittleEndian(out, v.scaled);
        } else if constexpr (std::is_same_v<T, Date>) {
          AppendLittleEndian(out, v.days);
        } else {
          AppendLittleEndian(out, v);
        }
      },
      value);
  return out;
}

std::optional<std::size_t> FixedSizeOf(int var_type) {
  switch (var_type) {
    case kVarByte: return 1;
    case kVarInteger:
    case kVarBoolean: return 2;
    case kVarLong:
    case kVarSingle: return 4;
    case kVarDouble:
    case kVarCurrency:
    case kVarDate: return 8;
    default: return std::nullopt;
  }
}

std::optional<SocketValue> ValueFromBytes(int var_type, const ByteArray& bytes) {
  // Text and byte arrays take every byte, and an empty buffer gives an empty value rather than
  // nothing.
  if (var_type == kVarString) return SocketValue{std::string(bytes.begin(), bytes.end())};
  if (var_type == kVarByteArray) return SocketValue{bytes};
  const auto size = FixedSizeOf(var_type);
  // For example, kVarLong with 3 bytes gives nothing, while with 6 bytes it reads the first 4 and
  // ignores the rest.
  if (!size || bytes.size() < *size) return std::nullopt;
  switch (var_type) {
    case kVarByte: return SocketValue{bytes[0]};
    case kVarInteger: return SocketValue{ReadLittleEndian<std::int16_t>(bytes)};
    // Any non-zero 16-bit value reads as true, not only -1.
    case kVarBoolean: return SocketValue{ReadLittleEndian<std::int16_t>(bytes) != 0};
    case kVarLong: return SocketValue{ReadLittleEndian<std::int32_t>(bytes)};
    case kVarSingle: return SocketValue{ReadLittleEndian<float>(bytes)};
    case kVarDouble: return SocketValue{ReadLittleEndian<double>(bytes)};
    case kVarCurrency: return SocketValue{Currency{ReadLittleEndian<std::int64_t>(bytes)}};
    case kVarDate: return SocketValue{Date{ReadLittleEndian<double>(bytes)}};
    default: return std::nullopt;
  }
}

}  // namespace kx
