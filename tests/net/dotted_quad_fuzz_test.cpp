// The address text reader, fuzzed briefly with every test run: its corpus, then a fixed number of
// seeded mutations of it (tools/fuzz/run.sh runs it for longer).

#include <gtest/gtest.h>

#include "net/dotted_quad_fuzz_step.h"
#include "support/fuzzing.h"

namespace kx::test {
namespace {

TEST(DottedQuadFuzzTest, CorpusAndItsMutations) {
  ShortFuzzRun run;
  run.corpus = KX_FUZZ_DIR "/fuzz_corpus/dotted_quad";
  run.dictionary = KX_FUZZ_DIR "/dotted_quad_fuzz.dict";
  run.runs = 20000;
  run.largest = 256;
  EXPECT_EQ(RunShortFuzz(FuzzDottedQuad, run), "");
}

}  // namespace
}  // namespace kx::test
