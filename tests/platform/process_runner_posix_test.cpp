// The POSIX process runner with real child processes.

#include "platform/posix/process_runner_posix.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace kx {
namespace {

TEST(PosixProcessRunner, OutputLongerThanOneReadComesWholeAndInOrder) {
  PosixProcessRunner runner;
  std::string expected;
  for (int i = 0; i < 300; ++i) expected += "line " + std::to_string(i) + "\n";
  EXPECT_EQ(runner.Run(R"(sh -c "i=0; while [ $i -lt 300 ]; do echo line $i; i=$((i+1)); done")").output, expected);
}

TEST(PosixProcessRunner, StandardErrorSharesThePipeInWritingOrderAndTheExitCodeComesBack) {
  PosixProcessRunner runner;
  // Only standard error is written, yet it reaches output, and exit status 3 comes back as the
  // exit code.
  const ConsoleRun run = runner.Run(R"(sh -c "echo only on error >&2; exit 3")");
  EXPECT_TRUE(run.started);
  EXPECT_EQ(run.output, "only on error\n");
  EXPECT_EQ(run.exit_code, 3u);
  EXPECT_EQ(runner.Run(R"(sh -c "echo a; echo b >&2; echo c")").output, "a\nb\nc\n");
}

TEST(PosixProcessRunner, AProgramThatCannotStartIsNotMistakenForOneThatPrintedNothing) {
  PosixProcessRunner runner;
  // Each fails differently: an unknown bare name, a missing absolute path, an empty line, blanks
  // only, and a relative path with a folder part.
  for (const char* line : {"kx-no-such-program.exe /all", "/nonexistent/dir/tool", "", "   ", "bin/true"}) {
    const ConsoleRun run = runner.Run(line);
    EXPECT_FALSE(run.started) << line;
    EXPECT_EQ(run.output, "") << line;
  }
  // true starts and prints nothing, so started, not output, tells the two cases apart.
  const ConsoleRun quiet = runner.Run("true");
  EXPECT_TRUE(quiet.started);
  EXPECT_EQ(quiet.output, "");
}

TEST(PosixProcessRunner, WaitsForABackgroundChildThatHoldsTheOutput) {
  PosixProcessRunner runner;
  // The background subshell still holds the write end after sh exits, so reading must go on until
  // every holder closes it.
  EXPECT_EQ(runner.Run(R"(sh -c "(sleep 1; echo late) & echo early")").output, "early\nlate\n");
}

TEST(PosixProcessRunner, NothingIsTypedIn) {
  PosixProcessRunner runner;
  // cat ends at once with no output, so the child's standard input gives it nothing.
  EXPECT_EQ(runner.Run("cat").output, "");
}

// The program runs elevated: a bare name is the tool folder's program and nothing else, however the
// search path or the working folder is set up.
TEST(PosixProcessRunner, BareNamesComeFromTheToolFolderOnly) {
  const auto dir = std::filesystem::temp_directory_path() / ("kx-runner-" + std::to_string(getpid()));
  const auto planted = dir / "planted";
  std::filesystem::create_directories(planted);
  // Both folders get a script named ipconfig.exe that prints its folder's word and its first
  // argument.
  for (const auto& [folder, word] : {std::pair{dir, "recorded"}, std::pair{planted, "planted"}}) {
    const auto tool = folder / "ipconfig.exe";
    std::ofstream(tool) << "#!/bin/sh\necho \"" << word << " $1\"\n";
    std::filesystem::permissions(tool, std::filesystem::perms::owner_all);
  }
  const auto old_path = std::string(getenv("PATH"));
  // planted leads the search path and is also the working folder, so either lookup would find its
  // script.
  setenv("PATH", (planted.string() + ":" + old_path).c_str(), 1);
  const auto old_cwd = std::filesystem::current_path();
  std::filesystem::current_path(planted);
  // Given dir as tool folder, the bare name runs dir's script; the default runner starts nothing,
  // though the search path and the working folder both hold one.
  EXPECT_EQ(PosixProcessRunner(dir.string()).Run("ipconfig.exe /flushdns").output, "recorded /flushdns\n");
  EXPECT_FALSE(PosixProcessRunner().Run("ipconfig.exe /flushdns").started);
  std::filesystem::current_path(old_cwd);
  setenv("PATH", old_path.c_str(), 1);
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
  // Quotes group and vanish; backslashes are literal unless a quote follows, where 2n give n and
  // toggle quoting and 2n+1 give n and a literal quote; blank or tab runs separate; "" is an empty
  // argument.
  for (const auto& c : cases) EXPECT_EQ(SplitCommandLine(c.line), c.args) << c.line;
  // Arguments reach the program as cut.
  EXPECT_EQ(PosixProcessRunner().Run(R"(printf "[%s]" "two words" plain)").output, "[two words][plain]");
}

}  // namespace
}  // namespace kx
