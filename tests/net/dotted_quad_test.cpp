#include "net/dotted_quad.h"

#include <gtest/gtest.h>

#include "platform/sockets.h"

namespace kx {
namespace {

struct AddressCase {
  const char* text;
  const char* dotted;  // nullptr: not an address (all ones)
};

TEST(InetAddrTest, ReadsWhatTheSystemsInetAddrReads) {
  const AddressCase cases[] = {
      {"127.0.0.1", "127.0.0.1"},
      {"192.168.0.255", "192.168.0.255"},
      {"10.1.2.3 trailing", "10.1.2.3"},  // whitespace ends the address
      {"127.1", "127.0.0.1"},             // a.b: 24-bit last part
      {"10.1.513", "10.1.2.1"},           // a.b.c: 16-bit last part
      {"0x7f.0.0.010", "127.0.0.8"},      // hex and octal parts
      {"3232235777", "192.168.1.1"},      // one 32-bit number
      {"0", "0.0.0.0"},
      {"", nullptr},
      {"mail.example.com", nullptr},
      {"1.2.3.4.5", nullptr},
      {"256.1.1.1", nullptr},
      {"1..2.3", nullptr},
      {"1.2.3.", nullptr},
      {"08.1.1.1", nullptr},         // 8 is no octal digit
      {"255.255.255.255", nullptr},  // all ones cannot be told from failure
  };
  for (const auto& c : cases) {
    const std::uint32_t address = InetAddr(c.text);
    if (c.dotted == nullptr) {
      EXPECT_EQ(address, kInaddrNone) << c.text;
    } else {
      EXPECT_EQ(InetNtoa(address), c.dotted) << c.text;
    }
  }
}

TEST(InetAddrTest, GivesNetworkByteOrder) {
  const std::uint32_t address = InetAddr("1.2.3.4");
  const auto* bytes = reinterpret_cast<const std::uint8_t*>(&address);
  EXPECT_EQ(bytes[0], 1);
  EXPECT_EQ(bytes[3], 4);
}

}  // namespace
}  // namespace kx
