/*
 * Checks that each SocketValue type converts to its little-endian byte form and back, one table
 * case per type. Reading back uses only as many leading bytes as the type needs, ignores any
 * extra, and gives no value when too few bytes are there or the type code is not handled.
 */
#include "net/socket_value.h"

#include <gtest/gtest.h>

namespace kx {
namespace {

TEST(SocketValueTest, EachTypeHasItsLittleEndianBytes) {
  const struct {
    SocketValue value;
    ByteArray bytes;
  } cases[] = {
      {std::int16_t{-2}, {0xFE, 0xFF}},
      {std::int32_t{0x01020304}, {0x04, 0x03, 0x02, 0x01}},
      {1.0f, {0x00, 0x00, 0x80, 0x3F}},
      {1.0, {0, 0, 0, 0, 0, 0, 0xF0, 0x3F}},
      {Currency{10000}, {0x10, 0x27, 0, 0, 0, 0, 0, 0}},  // 1.0000
      {Date{2.0}, {0, 0, 0, 0, 0, 0, 0, 0x40}},
      {true, {0xFF, 0xFF}},
      {false, {0x00, 0x00}},
      {std::uint8_t{200}, {200}},
      {std::string("AB\xE9"), {'A', 'B', 0xE9}},  // one byte per character, as the code page has it
      {ByteArray{0, 1, 2}, {0, 1, 2}},
      {SocketValue{}, {}},  // a value of another type adds no bytes
  };
  for (const auto& c : cases) {
    // The variant index names the failing case, since the byte arrays alone do not tell which type
    // produced them.
    EXPECT_EQ(ValueBytes(c.value), c.bytes) << "type index " << c.value.index();
  }
}

TEST(SocketValueTest, ReadsBackTheFirstBytesAndRefusesTooFew) {
  const ByteArray bytes = {0x04, 0x03, 0x02, 0x01, 0x99};
  EXPECT_EQ(ValueFromBytes(kVarLong, bytes), SocketValue{std::int32_t{0x01020304}});
  // The two-byte integer takes only 0x04 and 0x03, so it reads back as 0x0304 and the rest of the
  // five bytes are ignored.
  EXPECT_EQ(ValueFromBytes(kVarInteger, bytes), SocketValue{std::int16_t{0x0304}});
  EXPECT_EQ(ValueFromBytes(kVarByte, bytes), SocketValue{std::uint8_t{4}});
  EXPECT_EQ(ValueFromBytes(kVarBoolean, ByteArray{1, 0}), SocketValue{true});
  // Strings and byte arrays take every byte given, with no length limit.
  EXPECT_EQ(ValueFromBytes(kVarString, bytes), SocketValue{std::string("\x04\x03\x02\x01\x99")});
  EXPECT_EQ(ValueFromBytes(kVarByteArray, bytes), SocketValue{bytes});
  // A double needs eight bytes and only five are given, so no value comes back.
  EXPECT_FALSE(ValueFromBytes(kVarDouble, bytes).has_value());
  // Type code 12 is not one the reader handles, so it gives no value even with bytes to spare.
  EXPECT_FALSE(ValueFromBytes(12, bytes).has_value());
}

}  // namespace
}  // namespace kx
