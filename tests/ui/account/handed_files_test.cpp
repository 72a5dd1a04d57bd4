// Files handed to another program go once it has ended, and all of them with the keeper.

#include "ui/account/handed_files.h"

#include <gtest/gtest.h>

#include "platform/virtual_event_loop.h"
#include "support/fake_handover_platform.h"
#include "support/fake_platform.h"
#include "ui/forms/headless/loop_steps.h"

namespace kx::test {
namespace {

// Handed writes a file and starts a program naming it; Pass advances the virtual loop by one check
// interval, which is how often the keeper looks for ended programs.
struct HandedFilesTest : ::testing::Test {
  VirtualEventLoop loop;
  FakeFiles files;
  FakeProgramStarter programs;

  std::unique_ptr<StartedProgram> Handed(const std::string& path) {
    files.WriteAll(path, "secret");
    return programs.Start("C:\\w.exe", "w " + path);
  }
  void Pass() { AdvanceLoop(loop, HandedFiles::kCheckInterval); }
};

// End(1) ends the second started program, b's, so only b.ins goes and one file stays held.
TEST_F(HandedFilesTest, EachFileGoesWhenItsProgramEnds) {
  HandedFiles handed(loop, files);
  handed.Hold("a.ins", Handed("a.ins"));
  handed.Hold("b.ins", Handed("b.ins"));
  Pass();
  EXPECT_TRUE(files.Exists("a.ins"));
  programs.End(1);
  Pass();
  EXPECT_TRUE(files.Exists("a.ins"));
  EXPECT_FALSE(files.Exists("b.ins"));
  EXPECT_EQ(handed.Held(), 1u);
}

// The same path held twice: the first program ending leaves the file while the later one runs, and
// only when both have ended is it gone and nothing held.
TEST_F(HandedFilesTest, ANameDrawnTwiceStaysWhileItsLaterProgramRuns) {
  HandedFiles handed(loop, files);
  handed.Hold("a.ins", Handed("a.ins"));
  handed.Hold("a.ins", Handed("a.ins"));
  programs.End(0);
  Pass();
  EXPECT_TRUE(files.Exists("a.ins"));
  programs.End(1);
  Pass();
  EXPECT_FALSE(files.Exists("a.ins"));
  EXPECT_EQ(handed.Held(), 0u);
}

// Destroying the keeper deletes every file it holds at once, without waiting for the programs.
TEST_F(HandedFilesTest, EveryFileStillHeldGoesWithTheKeeper) {
  {
    HandedFiles handed(loop, files);
    handed.Hold("a.ins", Handed("a.ins"));
    handed.Hold("b.ins", Handed("b.ins"));
  }
  EXPECT_TRUE(files.files.empty());
  Pass();  // no tick reaches the keeper once it is gone
}

}  // namespace
}  // namespace kx::test
