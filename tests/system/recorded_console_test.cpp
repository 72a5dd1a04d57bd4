// The recorded tools are test equipment; a typo in their tables would make tests pass for the
// wrong reason, so the tables are checked here.

#include "support/recorded_console.h"

#include <gtest/gtest.h>

namespace kx::recorded {
namespace {

TEST(RecordedConsole, EveryScenarioAnswersEveryToolWithKnownRecordings) {
  for (std::string_view scenario : ScenarioNames()) {
    for (const char* tool : {"ipconfig", "netsh", "ping"}) {
      for (const char* args : {"", "/flushdns", "int show int", "192.168.1.1", "www.larkspur.example",
                               "interface ip set dns name=\"Nowhere\" dhcp"}) {
        const auto reply = Answer(scenario, tool, args);
        ASSERT_TRUE(reply.has_value()) << scenario;
        EXPECT_EQ(reply->text.find('{'), std::string::npos) << scenario << " " << tool << " " << args;
      }
    }
  }
  EXPECT_FALSE(Answer("no-such-scenario", "ping", "x").has_value());
}

TEST(RecordedConsole, RecordingsUseTheToolsLineEnds) {
  for (std::string_view name : RecordingNames()) {
    const std::string text = Recording(name).value();
    for (std::size_t i = 0; i < text.size(); ++i) {
      if (text[i] == '\n') {
        EXPECT_TRUE(i > 0 && text[i - 1] == '\r') << name;
      }
    }
  }
}

TEST(RecordedConsole, PingNamesTheHostItWasGiven) {
  EXPECT_NE(Answer("xp", "PING.EXE", "www.larkspur.example")
                ->text.find("Pinging www.larkspur.example [192.0.2.80] with 32 bytes of data:"),
            std::string::npos);
  EXPECT_NE(Answer("xp", "ping", "nosuch.invalid")->text.find("could not find host nosuch.invalid."),
            std::string::npos);
  EXPECT_EQ(Answer("xp", "ping", "nosuch.invalid")->exit_code, 1);
  // An IPv6 gateway is pinged as an address, and answers without size or TTL.
  EXPECT_NE(Answer("win10-ipv6-gateway", "ping", "fe80::1%12")
                ->text.find("Pinging fe80::1%12 with 32 bytes of data:\r\nReply from fe80::1%12: time=1ms\r\n"),
            std::string::npos);
  EXPECT_NE(Answer("xp", "netsh", "routing reset all")->text.find("not found: routing reset all."), std::string::npos);
  // Arguments are put in once, even when they look like the placeholder.
  EXPECT_NE(Answer("xp", "netsh", "show {args}")->text.find("not found: show {args}.\r\n"), std::string::npos);
}

TEST(RecordedConsole, RunnerAnswersWholeCommandLines) {
  RecordedConsoleRunner runner("win2000");
  EXPECT_EQ(runner.Run("ipconfig.exe").output, Recording("win2000/ipconfig"));
  EXPECT_EQ(runner.Run("\"C:\\WINNT\\system32\\ping.exe\" 10.0.0.1").output,
            Recording("win2000/ping-4of4", "10.0.0.1"));
  const ConsoleRun reset = runner.Run("netsh.exe interface reset all");
  EXPECT_TRUE(reset.started);
  EXPECT_EQ(reset.output, "");
  EXPECT_FALSE(runner.Run("nslookup.exe www.larkspur.example").started);
  EXPECT_EQ(runner.commands().size(), 4u);
}

}  // namespace
}  // namespace kx::recorded
