// The start-up parsers of outside input, fuzzed briefly with every test run: each target's corpus,
// then a fixed number of seeded mutations of it (tools/fuzz/run.sh runs them for longer).

#include <gtest/gtest.h>

#include <string>

#include "startup/startup_fuzz_steps.h"
#include "support/fuzzing.h"

namespace kx::test {
namespace {

ShortFuzzRun Of(const std::string& target, int runs) {
  ShortFuzzRun run;
  run.corpus = KX_FUZZ_DIR "/fuzz_corpus/" + target;
  run.dictionary = KX_FUZZ_DIR "/" + target + "_fuzz.dict";
  run.runs = runs;
  return run;
}

TEST(StartupFuzzTest, IniReader) {
  EXPECT_EQ(RunShortFuzz(FuzzIniReader, Of("ini_reader", 5000)), "");
}

TEST(StartupFuzzTest, ConfigBlock) {
  EXPECT_EQ(RunShortFuzz(FuzzConfigBlock, Of("config_block", 5000)), "");
}

TEST(StartupFuzzTest, Base64) {
  EXPECT_EQ(RunShortFuzz(FuzzBase64, Of("base64", 10000)), "");
}

}  // namespace
}  // namespace kx::test
