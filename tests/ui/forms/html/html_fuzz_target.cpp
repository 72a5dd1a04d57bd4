// libFuzzer entry: clang++ -fsanitize=fuzzer,address,undefined (see tests/ui/forms/html/CMakeLists.txt).
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "ui/forms/html/html_fuzz_one.h"

// Any non-empty problem string is printed and the process aborts, so libFuzzer counts it as a
// crash and keeps the input; returning 0 continues the run.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string problem = kx::html::test::FuzzOnePage(std::string_view(reinterpret_cast<const char*>(data), size));
  if (!problem.empty()) {
    std::fprintf(stderr, "%s\n", problem.c_str());
    std::abort();
  }
  return 0;
}
