// The libFuzzer entry of one fuzz target: KX_FUZZ_STEP names its step (see kx_fuzz_target() in
// cmake/KestrixFuzzing.cmake). A step that reports a problem aborts, which libFuzzer records as a
// crash with the input that caused it.

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

namespace kx::test {
std::string KX_FUZZ_STEP(std::string_view bytes);
}  // namespace kx::test

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string problem = kx::test::KX_FUZZ_STEP(std::string_view(reinterpret_cast<const char*>(data), size));
  if (!problem.empty()) {
    std::fprintf(stderr, "%s\n", problem.c_str());
    std::abort();
  }
  return 0;
}
