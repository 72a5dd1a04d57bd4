// The ping tool's rules over text: addresses, the count box, the status record and the statistics.

#include "ui/utilities/ping_rules.h"

#include <gtest/gtest.h>

#include "platform/message_box.h"

namespace kx {
namespace {

// Table-driven checks of the ping tool's text rules. Each check calls one free function with fixed
// input and compares the result: dotted-address parsing and formatting, whether a host needs a
// name look-up, the count box's number, echo status lines and records, two-decimal statistics, and
// the socket-start messages. No state is shared between tests, and every table row streams its
// input into the failure message.
TEST(PingRules, DottedAddresses) {
  struct Case {
    const char* text;
    bool dotted;
    std::uint32_t address;  // network byte order, first number in the lowest byte
  };
  const Case cases[] = {
      {"127.0.0.1", true, 0x0100007F},
      {"10.0.0.1", true, 0x0100000A},
      {"255.255.255.254", true, 0xFEFFFFFF},
      {"255.255.255.255", false, 0xFFFFFFFF},  // not an address to ping, though the numbers convert
      {"01.2.3.4", true, 0x04030201},          // leading zeros only matter in the last part
      {"1.2.3.04", false, 0x04030201},
      {"1.2.3.4 ", false, 0x04030201},
      {"1.2.3.256", false, 0x00030201},  // each number modulo 256
      {"1.2.3.300", false, 0x2C030201},
      {"-1.0.0.1", false, 0x010000FF},
      {"1.2.3", false, 0},
      {"1.2.3.4.5", false, 0},
      {"1..3.4", false, 0},
      {"10.0.0.x", false, 0},
      {"12abc", false, 0},
      {"", false, 0},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(IsDottedAddress(c.text), c.dotted) << c.text;
    EXPECT_EQ(DottedToAddress(c.text), c.address) << c.text;
  }
  // Formatting runs the other way: the string's first byte becomes the first dotted number.
  EXPECT_EQ(DottedText(std::string("\x7f\x00\x00\x01", 4)), "127.0.0.1");
}

TEST(PingRules, TheHostIsLookedUpUnlessItStartsWithANumber) {
  // These cases pin the boundary: "12abc", ".5" and "-1" skip the look-up, while "1a.example" and
  // the empty text need one, so a leading digit alone does not decide it.
  const std::pair<const char*, bool> cases[] = {{"www.larkspur.example", true},
                                                {"10.0.0.1", false},
                                                {"12abc", false},
                                                {"1a.example", true},
                                                {".5", false},
                                                {"-1", false},
                                                {"", true}};
  for (const auto& [host, lookup] : cases) EXPECT_EQ(HostNeedsLookup(host), lookup) << host;
}

TEST(PingRules, TheCountIsTheNumberTheBoxStartsWith) {
  // The count is the number at the start of the text, read as a double after leading blanks. A
  // sign or dot with no digits gives 0, "12 times" gives 12 and ".5" gives 0.5.
  const std::pair<const char*, double> cases[] = {{"5", 5},   {"2.5", 2.5}, {"12 times", 12}, {"abc", 0}, {"", 0},
                                                  {"-3", -3}, {"+", 0},     {".", 0},         {" 7", 7},  {".5", 0.5}};
  for (const auto& [text, value] : cases) EXPECT_EQ(CountValue(text), value) << text;
  EXPECT_EQ(CountText(4), "4");
  EXPECT_EQ(CountText(1.5), "1.5");
  // 3.3 - 1 is not exactly 2.3 in binary floating point, so the expected text is the short form,
  // not every digit.
  EXPECT_EQ(CountText(3.3 - 1), "2.3");
}

TEST(PingRules, StatusTextsAndTheRecordOfOneEcho) {
  // A status line is the code, three spaces and the bracketed name; a code without a name, such as
  // 11024, gets the fallback text.
  EXPECT_EQ(EchoStatusLine(0), "0   [ ip success ]");
  EXPECT_EQ(EchoStatusLine(11010), "11010   [ ip req timed out ]");
  EXPECT_EQ(EchoStatusText(2000), "ping timeout");
  EXPECT_EQ(EchoStatusText(11255), "ip pending");
  EXPECT_EQ(EchoStatusText(11024), "unknown  msg returned");

  EchoReply reply;
  reply.address = 0x0100007F;
  reply.round_trip_ms = 3;
  reply.data_size = 9;
  reply.data = "Echo This";
  reply.data_pointer = 0x80000000;
  // The record has six CRLF-ended lines: status line, address, round trip, size, data and data
  // pointer. The address and pointer print as signed 32-bit decimals, so 0x0100007F is 16777343
  // and 0x80000000 is -2147483648.
  EXPECT_EQ(EchoRecord(reply), "0   [ ip success ]\r\n16777343\r\n3 ms\r\n9 bytes\r\nEcho This\r\n-2147483648\r\n");
  reply = {};
  reply.status = 11010;
  reply.address = 0xFFFFFFFF;
  // With data that starts with a zero byte, the record ends after the byte count with a single "0"
  // line; address 0xFFFFFFFF prints as -1.
  reply.data = std::string("\0x", 2);
  EXPECT_EQ(EchoRecord(reply), "11010   [ ip req timed out ]\r\n-1\r\n0 ms\r\n0 bytes\r\n0\r\n");
}

TEST(PingRules, StatisticsInTwoDecimalsHalvesToEven) {
  // Ties round to even at the second decimal and trailing zeros are dropped. So 1/8 = 0.125 gives
  // 0.12, 3/8 = 0.375 gives 0.38, 100/32 = 3.125 gives 3.12, 41/2 gives 20.5 and 20/1 has no
  // decimals.
  const std::tuple<std::uint64_t, std::uint64_t, const char*> divisions[] = {
      {20, 1, "20"},  {41, 2, "20.5"}, {100, 3, "33.33"}, {200, 3, "66.67"},
      {1, 8, "0.12"}, {3, 8, "0.38"},  {100, 32, "3.12"}, {7, 1000, "0.01"}};
  for (const auto& [numerator, denominator, text] : divisions) {
    EXPECT_EQ(TwoDecimals(numerator, denominator), text) << numerator << "/" << denominator;
  }
  struct Case {
    std::vector<std::uint32_t> received;
    std::size_t lost;
    std::optional<std::string> average;
    const char* lost_text;
    const char* received_text;
  };
  // Lost and received are shares of received plus lost: {10,20,30} with 1 lost is 1 of 4, or 25%.
  // The average covers received times only and is absent when none came back. With nothing sent at
  // all, lost reads 0%.
  const Case cases[] = {
      {{20, 20, 20, 20, 20}, 0, "20 ms", "0%", "100%"},
      {{10, 20, 30}, 1, "20 ms", "25%", "75%"},
      {{1, 2}, 1, "1.5 ms", "33.33%", "66.67%"},
      {{}, 3, std::nullopt, "100%", "0%"},
      {{}, 0, std::nullopt, "0%", "100%"},
  };
  for (const Case& c : cases) {
    const PingStatistics s = DoFindAverage(c.received, c.lost);
    EXPECT_EQ(s.average, c.average);
    EXPECT_EQ(s.lost, c.lost_text);
    EXPECT_EQ(s.received, c.received_text);
  }
}

TEST(PingRules, SocketServiceMessages) {
  // A nonzero first field gives the not-responding text, a third field of 0x0001 gives the version
  // warning, and a zero fourth field gives the minimum-sockets text; the first row raises none of
  // them.
  EXPECT_FALSE(SocketStartProblem({0, 65467, 0x0101, 32767}));
  const auto failed = SocketStartProblem({10091, 0, 0, 0});
  ASSERT_TRUE(failed);
  EXPECT_EQ(failed->text, "Windows Sockets for 32 bit Windows environments is not successfully responding.");
  EXPECT_EQ(failed->flags, kMbOk);
  const auto old = SocketStartProblem({0, 0, 0x0001, 32767});
  ASSERT_TRUE(old);
  EXPECT_EQ(old->text,
            "Windows Sockets Version 1.0 is not supported by Windows Sockets for 32 bit Windows environments.");
  EXPECT_EQ(old->flags, kMbIconWarning);
  const auto none = SocketStartProblem({0, 0, 0x0101, 0});
  ASSERT_TRUE(none);
  EXPECT_EQ(none->text, "This application requires a minimum of 1 supported sockets.");
  EXPECT_EQ(SocketCleanupMessage(10093), "Windows Sockets error 10093 occurred in Cleanup.");
}

}  // namespace
}  // namespace kx
