// The mail dialogues fuzzed briefly with every test run: the corpus, then a fixed number of seeded
// mutations of it (tools/fuzz/run.sh runs it for longer).

#include <gtest/gtest.h>

#include "support/fuzzing.h"
#include "ui/itools/mail/mail_dialogue_fuzz_step.h"

namespace kx::test {
namespace {

TEST(MailDialogueFuzzTest, CorpusAndItsMutations) {
  ShortFuzzRun run;
  run.corpus = KX_FUZZ_DIR "/fuzz_corpus/mail_dialogue";
  run.dictionary = KX_FUZZ_DIR "/mail_dialogue_fuzz.dict";
  run.runs = 1000;
  run.largest = 2048;
  EXPECT_EQ(RunShortFuzz(FuzzMailDialogue, run), "");
}

}  // namespace
}  // namespace kx::test
