/*
 * Checks the fixed-size configuration slot. ParseConfigBlock splits it at the first '*' into
 * identifier and payload. BuildConfigBlock enciphers INI text under a key that the tests expect to
 * follow the identifier's hex bytes, and DecipherConfigBlock undoes it. The tests also pin the
 * largest INI text that fits, and that UniqueId is the MD5 digest of the identifier.
 */
#include "startup/config_block.h"

#include <gtest/gtest.h>

#include "startup/base64.h"
#include "startup/md5.h"

namespace kx {
namespace {

constexpr char kId[] = "00112233445566778899aabbccddeeff";

// The first '*' decides the status. All stars, or stars right after the identifier, read as
// unconfigured, and no '*' at all reads as corrupt. Anything after the first run of stars is
// ignored.
TEST(ConfigBlock, ParsesByTheFirstStar) {
  EXPECT_EQ(ParseConfigBlock(std::string(kConfigBlockSize, '*')).status, BlockStatus::kUnconfigured);
  EXPECT_EQ(ParseConfigBlock(std::string(kId) + "*****").status, BlockStatus::kUnconfigured);
  EXPECT_EQ(ParseConfigBlock(std::string(kId) + "QUJD").status, BlockStatus::kCorrupt);  // no "*" at all

  const ConfigBlock block = ParseConfigBlock(std::string(kId) + "QUJD**" + "junk after the padding");
  EXPECT_EQ(block.status, BlockStatus::kConfigured);
  EXPECT_EQ(block.identifier, kId);
  EXPECT_EQ(block.payload, "QUJD");
}

TEST(ConfigBlock, KeyBytesRepeatEverySixteenBytes) {
  // Plain bytes of zero reveal the key: byte i is key byte i mod 16.
  const std::string zeros(18, '\0');
  // With all-zero plain text the cipher is the key stream itself, so the expected bytes are the
  // identifier's hex pairs 00, 11, 22 … ff, starting again after 16 bytes.
  const auto block = BuildConfigBlock(kId, zeros, 200);
  ASSERT_TRUE(block);
  const ConfigBlock parsed = ParseConfigBlock(*block);
  const auto cipher = Base64Decode(parsed.payload);
  ASSERT_EQ(cipher.size(), 18u);
  EXPECT_EQ(cipher[0], 0x00);
  EXPECT_EQ(cipher[1], 0x11);
  EXPECT_EQ(cipher[2], 0x22);
  EXPECT_EQ(cipher[15], 0xff);
  EXPECT_EQ(cipher[16], 0x00);  // key byte 0 again
  EXPECT_EQ(cipher[17], 0x11);
  EXPECT_EQ(DecipherConfigBlock(kId, parsed.payload), zeros);
}

TEST(ConfigBlock, OneGroupPayloadUsesTheFirstThreeKeyBytes) {
  // Each expected byte is the payload byte XOR the key byte at the same place: 0x01^0x00=0x01,
  // 0x12^0x11=0x03, 0x23^0x22=0x01.
  const std::string payload = Base64Encode(std::string("\x01\x12\x23", 3));
  EXPECT_EQ(DecipherConfigBlock(kId, payload), std::string("\x01\x03\x01", 3));
}

TEST(ConfigBlock, BuildsAFullSlotAndRefusesWhatDoesNotFit) {
  const std::string ini = "[skinning]\r\nwindow1wh=481,121\r\n";
  const auto block = BuildConfigBlock("0123456789ABCDEF0123456789ABCDEF", ini);
  ASSERT_TRUE(block);
  EXPECT_EQ(block->size(), kConfigBlockSize);
  EXPECT_EQ(block->back(), '*');
  const ConfigBlock parsed = ParseConfigBlock(*block);
  EXPECT_EQ(DecipherConfigBlock(parsed.identifier, parsed.payload), ini);

  // One byte more than MaxIniTextSize must make BuildConfigBlock return nothing, since the text no
  // longer fits kConfigBlockSize.
  EXPECT_EQ(MaxIniTextSize(), 49125u);
  EXPECT_TRUE(BuildConfigBlock(kId, std::string(MaxIniTextSize(), 'x')));
  EXPECT_FALSE(BuildConfigBlock(kId, std::string(MaxIniTextSize() + 1, 'x')));
}

TEST(ConfigBlock, UniqueIdIsTheUpperCaseDigestOfTheIdentifier) {
  // MD5OfString gives upper-case hex, so the two must match exactly. A 31-character identifier, or
  // one holding a non-hex 'g', is invalid.
  EXPECT_EQ(UniqueId(kId), MD5OfString(kId));
  EXPECT_EQ(UniqueId(kId).size(), 32u);
  EXPECT_TRUE(IsValidIdentifier(kId));
  EXPECT_FALSE(IsValidIdentifier("00112233445566778899aabbccddeef"));
  EXPECT_FALSE(IsValidIdentifier("00112233445566778899aabbccddeefg"));
}

}  // namespace
}  // namespace kx
