#pragma once
// Fuzzing the parsers of outside input. A step takes any bytes, runs one parser over them and
// checks what must hold of its answer; the same step runs under libFuzzer (libfuzzer_entry.cpp,
// built with -DKX_FUZZ=ON and clang) and, in every test run, as a short run over the target's
// corpus and a fixed number of seeded mutations of it, so that a failure repeats.

#include <cstdint>
#include <random>
#include <string>
#include <string_view>
#include <vector>

namespace kx::test {

// An empty string when the input was handled as it must be, else what went wrong.
using FuzzStep = std::string (*)(std::string_view bytes);

// Every file of the folder, in name order.
std::vector<std::string> ReadCorpus(const std::string& folder);

// The tokens of a dictionary in libFuzzer's format: one quoted token a line (\\, \" and \xNN
// escapes), "#" comments and blank lines skipped.
std::vector<std::string> ReadDictionary(const std::string& path);

// Mutations of the seeds, the kinds libFuzzer makes without coverage: bytes changed, tokens of
// the dictionary inserted, parts erased or repeated, and pieces of other seeds spliced in.
class SeededMutator {
 public:
  SeededMutator(std::vector<std::string> seeds, std::vector<std::string> dictionary, std::uint32_t seed,
                std::size_t largest);

  // Mostly a further mutation of the previous input; every sixteenth starts again from a seed.
  std::string Next();

 private:
  std::size_t Pick(std::size_t n);
  void Mutate(std::string& input);

  std::vector<std::string> seeds_;
  std::vector<std::string> dictionary_;
  std::mt19937 random_;
  std::size_t largest_;
  std::string current_;
  std::size_t count_ = 0;
};

struct ShortFuzzRun {
  std::string corpus;                    // folder of seed inputs
  std::string dictionary;                // empty: none
  std::vector<std::string> extra_seeds;  // seeds made by the test, beside the corpus
  int runs = 10000;                      // mutated inputs after the seeds
  std::size_t largest = 4096;
  std::uint32_t seed = 20240611;
};

// Runs the step over every seed, then over `runs` mutations. Empty when all passed, else the
// problem, the run and the input (non-printable bytes as \xNN).
std::string RunShortFuzz(FuzzStep step, const ShortFuzzRun& run);

}  // namespace kx::test
