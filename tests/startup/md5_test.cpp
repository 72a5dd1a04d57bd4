/*
 * Checks the MD5 class and MD5OfString. Digests are upper-case hex, tested for known inputs and
 * for lengths around the 64-byte block edge. Feeding data in uneven pieces through MD5Init,
 * MD5Update and MD5Final must match a single call. The tests also cover how files are read and the
 * text form of the chaining registers.
 */
#include "startup/md5.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <string>

namespace kx {
namespace {

TEST(Md5, Rfc1321SuiteInUpperCase) {
  const std::pair<const char*, const char*> cases[] = {
      {"", "D41D8CD98F00B204E9800998ECF8427E"},
      {"a", "0CC175B9C0F1B6A831C399E269772661"},
      {"abc", "900150983CD24FB0D6963F7D28E17F72"},
      {"message digest", "F96B697D7CB7938D525A2F31AAF161D0"},
      {"abcdefghijklmnopqrstuvwxyz", "C3FCD3D76192E4007DFB496CCA67E13B"},
      {"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789", "D174AB98D277D9F5A5611C2C9F419D9F"},
      {"12345678901234567890123456789012345678901234567890123456789012345678901234567890",
       "57EDF4A22BE3C955AC49DA2E2107B67A"},
  };
  for (const auto& [input, digest] : cases) EXPECT_EQ(MD5OfString(input), digest) << input;
}

// Around the padding boundary: from a remainder of 56 on, the length needs a second block.
TEST(Md5, LengthsAroundTheBlockBoundary) {
  // 55 bytes, plus the 0x80 byte and the 8-byte length, fill one block exactly, and 56 do not. 119
  // and 120 repeat that edge in the second block, while 64 and 128 end exactly on a block.
  const std::pair<int, const char*> cases[] = {
      {55, "EF1772B6DFF9A122358552954AD0DF65"}, {56, "3B0C8AC703F828B04C6C197006D17218"},
      {57, "652B906D60AF96844EBD21B674F35E93"}, {63, "B06521F39153D618550606BE297466D5"},
      {64, "014842D480B571495A4A0363793F7367"}, {119, "8A7BD0732ED6A28CE75F6DABC90E1613"},
      {120, "5F61C0CCAD4CAC44C75FF505E1F1E537"}, {128, "E510683B3F5FFE4093D021808BC6FF70"},
  };
  for (const auto& [length, digest] : cases) {
    EXPECT_EQ(MD5OfString(std::string(length, 'a')), digest) << length;
  }
}

TEST(Md5, UpdatesInPiecesEqualOneUpdate) {
  std::string data;
  for (int i = 0; i < 1024; ++i) data += static_cast<char>(i % 256);
  MD5 whole;
  const std::string expected = whole.DigestStrToHexStr(data);
  EXPECT_EQ(expected, "B2EA9F7FCEA831A4A63B213F41A8855B");

  MD5 pieces;
  // Follows the call order MD5Init, then MD5Update for each piece, then MD5Final, and only then
  // GetValues.
  pieces.MD5Init();
  const auto* bytes = reinterpret_cast<const std::uint8_t*>(data.data());
  // Piece sizes run 1, 4, 7 … 70, then 3, 6 … as step%70+3 wraps. Pieces therefore start and end
  // at many offsets inside 64-byte blocks, and the last piece is cut to what remains.
  for (std::size_t at = 0, step = 1; at < data.size(); at += step, step = step % 70 + 3) {
    const std::size_t n = std::min(step, data.size() - at);
    pieces.MD5Update(static_cast<std::int32_t>(n), bytes + at);
  }
  pieces.MD5Final();
  EXPECT_EQ(pieces.GetValues(), expected);
}

TEST(Md5, FileOfWholeBlocksIsDigestedOverAllOfThem) {
  const std::string path = ::testing::TempDir() + "md5_blocks.bin";
  // 192 bytes is exactly three blocks, so the file's data ends on a block edge with no partial
  // block after it.
  const std::string content(64 * 3, 'a');
  std::ofstream(path, std::ios::binary) << content;
  MD5 md5;
  EXPECT_EQ(md5.DigestFileToHexStr(path), MD5OfString(content));
  std::remove(path.c_str());
}

// Not the digest of no bytes: the caller learns that there was nothing it could read.
TEST(Md5, MissingOrUnreadableFileIsReportedNotDigested) {
  MD5 md5;
  EXPECT_EQ(md5.DigestFileToHexStr(::testing::TempDir() + "md5-no-such-file.bin"), std::nullopt);
  EXPECT_EQ(md5.DigestFileToHexStr(::testing::TempDir()), std::nullopt);  // a folder opens, but cannot be read
  const std::string empty = ::testing::TempDir() + "md5_empty.bin";
  std::ofstream(empty, std::ios::binary).close();
  EXPECT_EQ(md5.DigestFileToHexStr(empty), "D41D8CD98F00B204E9800998ECF8427E");  // an empty file is fine
  std::remove(empty.c_str());
}

TEST(Md5, RegistersAreSignedDecimalTextOfTheChainingWords) {
  MD5 md5;
  md5.MD5Init();
  EXPECT_EQ(md5.RegisterA(), "1732584193");   // 0x67452301
  EXPECT_EQ(md5.RegisterB(), "-271733879");   // 0xEFCDAB89
  EXPECT_EQ(md5.RegisterC(), "-1732584194");  // 0x98BADCFE
  EXPECT_EQ(md5.RegisterD(), "271733878");    // 0x10325476
  // GetValues writes each word's bytes low byte first, so A=0x67452301 appears as 01234567.
  EXPECT_EQ(md5.GetValues(), "0123456789ABCDEFFEDCBA9876543210");
  // Rotating left by one carries the top bit of 0x80000001 round to bit 0, giving 0x00000003.
  EXPECT_EQ(MD5::LongLeftRotate(0x80000001u, 1), 0x00000003u);
}

}  // namespace
}  // namespace kx
