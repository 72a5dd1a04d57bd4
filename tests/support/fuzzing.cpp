/*
 * Supplies the repeatable fuzz run. The corpus and dictionary are read from disk, and the step
 * runs over every seed unchanged. A SeededMutator with a fixed seed then feeds the step mutated
 * inputs. The first problem comes back with its input shown by Printable. Because the files are
 * sorted and the generator is seeded, a failing run repeats exactly.
 */
#include "support/fuzzing.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>

namespace kx::test {
namespace {

std::string ReadFile(const std::filesystem::path& path) {
  // A file that cannot be opened reads as an empty string.
  std::ifstream file(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// The token between the first and the last double quote of a line, escapes undone.
std::string Token(std::string_view line) {
  const auto open = line.find('"');
  const auto close = line.rfind('"');
  // A line without a pair of quotes gives an empty token, which ReadDictionary drops.
  if (open == std::string_view::npos || close <= open) return {};
  const std::string_view quoted = line.substr(open + 1, close - open - 1);
  std::string token;
  for (std::size_t i = 0; i < quoted.size(); ++i) {
    if (quoted[i] != '\\' || i + 1 == quoted.size()) {
      token += quoted[i];
    } else if (quoted[i + 1] == 'x' && i + 3 < quoted.size() && HexValue(quoted[i + 2]) >= 0 &&
               HexValue(quoted[i + 3]) >= 0) {
      token += static_cast<char>(HexValue(quoted[i + 2]) * 16 + HexValue(quoted[i + 3]));
      i += 3;
    } else {
      token += quoted[++i];
    }
  }
  return token;
}

// The input as a failure message shows it: escaped, and its first 2,000 bytes only.
std::string Printable(std::string_view bytes) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  constexpr std::size_t kShown = 2000;
  std::string text;
  for (const char c : bytes.substr(0, kShown)) {
    const auto byte = static_cast<unsigned char>(c);
    if ((byte >= 0x20 && byte < 0x7F && c != '\\') || c == '\n') {
      text += c;
    } else {
      text += "\\x";
      text += kHex[byte >> 4];
      text += kHex[byte & 15];
    }
  }
  if (bytes.size() > kShown) text += "... (" + std::to_string(bytes.size()) + " bytes in all)";
  return text;
}

}  // namespace

std::vector<std::string> ReadCorpus(const std::string& folder) {
  std::vector<std::filesystem::path> files;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    if (entry.is_regular_file()) files.push_back(entry.path());
  }
  // Sorting fixes the order, which directory iteration does not promise, so the seeds and the
  // whole run repeat.
  std::sort(files.begin(), files.end());
  std::vector<std::string> corpus;
  for (const auto& file : files) corpus.push_back(ReadFile(file));
  return corpus;
}

std::vector<std::string> ReadDictionary(const std::string& path) {
  std::istringstream lines(ReadFile(path));
  std::vector<std::string> tokens;
  for (std::string line; std::getline(lines, line);) {
    const auto first = line.find_first_not_of(" \t\r");
    if (first == std::string::npos || line[first] == '#') continue;
    if (std::string token = Token(line); !token.empty()) tokens.push_back(std::move(token));
  }
  return tokens;
}

SeededMutator::SeededMutator(std::vector<std::string> seeds, std::vector<std::string> dictionary, std::uint32_t seed,
                             std::size_t largest)
    : seeds_(std::move(seeds)), dictionary_(std::move(dictionary)), random_(seed), largest_(largest) {
  // An empty seed list gets one empty seed, so the modulo and indexing in Next stay valid.
  if (seeds_.empty()) seeds_.emplace_back();
}

std::size_t SeededMutator::Pick(std::size_t n) {
  // Pick(0) gives 0, since a distribution over 0..n-1 would be invalid when n is 0.
  return n == 0 ? 0 : std::uniform_int_distribution<std::size_t>(0, n - 1)(random_);
}

std::string SeededMutator::Next() {
  // Calls 0 to 15 mutate seed 0 cumulatively, calls 16 to 31 mutate seed 1, and so on round the
  // seeds; with 3 seeds, call 48 starts from seed 0 again.
  if (count_ % 16 == 0) current_ = seeds_[(count_ / 16) % seeds_.size()];
  ++count_;
  Mutate(current_);
  return current_;
}

void SeededMutator::Mutate(std::string& input) {
  const std::size_t steps = 1 + Pick(8);
  for (std::size_t step = 0; step < steps; ++step) {
    // at ranges over 0..size, so inserts may append, while an erase or substr at size changes
    // nothing.
    const std::size_t at = Pick(input.size() + 1);
    switch (Pick(5)) {
      case 0:
        if (!input.empty()) input[Pick(input.size())] = static_cast<char>(Pick(256));
        break;
      case 1:
        if (!dictionary_.empty()) input.insert(at, dictionary_[Pick(dictionary_.size())]);
        break;
      case 2: input.erase(at, Pick(64)); break;
      case 3: {
        const std::string part = input.substr(at, Pick(256));
        const std::size_t copies = 1 + Pick(40);
        // Copying stops before the input would reach largest_, adding at most 40 copies of up to
        // 255 bytes.
        for (std::size_t i = 0; i < copies && input.size() + part.size() < largest_; ++i) input.insert(at, part);
        break;
      }
      default: {
        const std::string& other = seeds_[Pick(seeds_.size())];
        input.insert(at, other.substr(Pick(other.size() + 1), Pick(512)));
        break;
      }
    }
  }
  // Dictionary inserts and seed splices have no upper bound, so the result is cut to largest_.
  if (input.size() > largest_) input.resize(largest_);
}

std::string RunShortFuzz(FuzzStep step, const ShortFuzzRun& run) {
  std::vector<std::string> seeds = run.extra_seeds;
  for (auto& seed : ReadCorpus(run.corpus)) seeds.push_back(std::move(seed));
  if (seeds.empty()) return "no seeds in " + run.corpus;
  for (const auto& seed : seeds) {
    if (std::string problem = step(seed); !problem.empty()) return problem + " on the seed:\n" + Printable(seed);
  }
  SeededMutator mutator(seeds, run.dictionary.empty() ? std::vector<std::string>{} : ReadDictionary(run.dictionary),
                        run.seed, run.largest);
  for (int i = 0; i < run.runs; ++i) {
    const std::string input = mutator.Next();
    if (std::string problem = step(input); !problem.empty()) {
      // i is the index of the failing input, so the i mutations before it passed.
      return problem + " after " + std::to_string(i) + " mutations, on:\n" + Printable(input);
    }
  }
  return {};
}

}  // namespace kx::test
