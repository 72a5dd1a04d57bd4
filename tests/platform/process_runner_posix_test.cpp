// The POSIX process runner with real child processes.

#include "platform/posix/process_runner_posix.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

namespace kx {
namespace {

TEST(PosixProcessRunner, OutputLongerThanOneReadComesWholeAndInOrder) {
  PosixProcessRunner runner;
  std::string expected;
  for (int i = 0; i < 300; ++i) expected += "line " + std::to_string(i) + "\n";
  EXPECT_EQ(runner.Run(R"(sh -c "i=0; while [ $i -lt 300 ]; do echo line $i; i=$((i+1)); done")"), expected);
}

TEST(PosixProcessRunner, StandardErrorSharesThePipeInWritingOrder) {
  PosixProcessRunner runner;
  EXPECT_EQ(runner.Run(R"(sh -c "echo only on error >&2")"), "only on error\n");
  EXPECT_EQ(runner.Run(R"(sh -c "echo a; echo b >&2; echo c")"), "a\nb\nc\n");
}

TEST(PosixProcessRunner, AMissingProgramGivesTheEmptyText) {
  PosixProcessRunner runner;
  EXPECT_EQ(runner.Run("kx-no-such-program.exe /all"), "");
  EXPECT_EQ(runner.Run("/nonexistent/dir/tool"), "");
  EXPECT_EQ(runner.Run(""), "");
  EXPECT_EQ(runner.Run("   "), "");
}

TEST(PosixProcessRunner, WaitsForABackgroundChildThatHoldsTheOutput) {
  PosixProcessRunner runner;
  EXPECT_EQ(runner.Run(R"(sh -c "(sleep 1; echo late) & echo early")"), "early\nlate\n");
}

TEST(PosixProcessRunner, NothingIsTypedIn) {
  PosixProcessRunner runner;
  EXPECT_EQ(runner.Run("cat"), "");
}

TEST(PosixProcessRunner, ProgramsBesideUsAreFoundFirst) {
  const auto dir = std::filesystem::temp_directory_path() / ("kx-runner-" + std::to_string(getpid()));
  std::filesystem::create_directories(dir);
  const auto tool = dir / "ipconfig.exe";
  std::ofstream(tool) << "#!/bin/sh\necho \"recorded $1\"\n";
  std::filesystem::permissions(tool, std::filesystem::perms::owner_all);
  EXPECT_EQ(PosixProcessRunner({dir.string()}).Run("ipconfig.exe /flushdns"), "recorded /flushdns\n");
  EXPECT_EQ(PosixProcessRunner().Run("ipconfig.exe /flushdns"), "");
  std::filesystem::remove_all(dir);
}

TEST(PosixProcessRunner, ArgumentsAreCutAsOnWindows) {
  const struct {
    const char* line;
    std::vector<std::string> args;
  } cases[] = {
      {"netsh.exe int show int", {"netsh.exe", "int", "show", "int"}},
      {R"(netsh.exe interface ip set dns name="Local Area Connection" source=static addr=10.0.0.1)",
       {"netsh.exe", "interface", "ip", "set", "dns", "name=Local Area Connection", "source=static", "addr=10.0.0.1"}},
      {R"("C:\Program Files\x.exe" a\b "c\"d" e\\"f g" h\\\\)",
       {R"(C:\Program Files\x.exe)", R"(a\b)", R"(c"d)", R"(e\f g)", R"(h\\\\)"}},
      {"  ping.exe\t 10.0.0.1  ", {"ping.exe", "10.0.0.1"}},
      {R"(x "")", {"x", ""}},
  };
  for (const auto& c : cases) EXPECT_EQ(SplitCommandLine(c.line), c.args) << c.line;
  // Arguments reach the program as cut.
  EXPECT_EQ(PosixProcessRunner().Run(R"(printf "[%s]" "two words" plain)"), "[two words][plain]");
}

}  // namespace
}  // namespace kx
