#include "startup/base64.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace kx {
namespace {

std::string AsText(const std::vector<std::uint8_t>& bytes) { return std::string(bytes.begin(), bytes.end()); }

TEST(Base64, EncodesWithPaddingByRemainder) {
  const std::pair<std::string, std::string> cases[] = {
      {"", ""}, {"f", "Zg=="}, {"fo", "Zm8="}, {"foo", "Zm9v"}, {"foob", "Zm9vYg=="}, {"fooba", "Zm9vYmE="},
      {"foobar", "Zm9vYmFy"}, {std::string("\xff\xfe\x00", 3), "//4A"},
  };
  for (const auto& [plain, encoded] : cases) {
    EXPECT_EQ(Base64Encode(plain), encoded) << plain;
    EXPECT_EQ(AsText(Base64Decode(encoded)), plain) << encoded;
  }
}

TEST(Base64, DecodeOfBadLengthsGivesNothing) {
  for (const char* text : {"", "Z", "Zm9", "Zm9vY", "Zm9vYmFy="}) EXPECT_TRUE(Base64Decode(text).empty()) << text;
}

TEST(Base64, PadsAndStrayCharactersDecodeAsAllBitsSet) {
  // "==" gives one byte, "=" two.
  EXPECT_EQ(Base64Decode("Zg==").size(), 1u);
  EXPECT_EQ(Base64Decode("Zm8=").size(), 2u);
  // A stray character counts as 63 in the masks.
  EXPECT_EQ(AsText(Base64Decode("Z!9v")), std::string("\x67\xff\x6f", 3));
  // ... and in the last place it writes two bytes, leaving the counted third one zero.
  EXPECT_EQ(AsText(Base64Decode("Zm9!")), std::string("fo\0", 3));
  // A pad inside the text shortens its group, so the result ends in zero bytes.
  EXPECT_EQ(AsText(Base64Decode("Zg==Zm9v")), std::string("f" "foo" "\0\0", 6));
}

TEST(Base64, RoundTripsEveryByteValue) {
  std::string all;
  for (int i = 0; i < 256; ++i) all += static_cast<char>(i);
  for (std::size_t len : {0u, 1u, 2u, 3u, 255u, 256u}) {
    const std::string part = all.substr(0, len);
    EXPECT_EQ(AsText(Base64Decode(Base64Encode(part))), part) << len;
  }
}

}  // namespace
}  // namespace kx
