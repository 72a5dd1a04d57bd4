// The rules over the console tools' output, fuzzed briefly with every test run: the recordings,
// then a fixed number of seeded mutations of them (tools/fuzz/run.sh runs them for longer).

#include <gtest/gtest.h>

#include "support/fuzzing.h"
#include "system/console_output_fuzz_step.h"

namespace kx::test {
namespace {

TEST(ConsoleOutputFuzzTest, RecordingsAndTheirMutations) {
  ShortFuzzRun run;
  run.corpus = KX_FUZZ_DIR "/fuzz_corpus/console_output";
  run.dictionary = KX_FUZZ_DIR "/console_output_fuzz.dict";
  run.runs = 3000;
  EXPECT_EQ(RunShortFuzz(FuzzConsoleOutput, run), "");
}

}  // namespace
}  // namespace kx::test
