#pragma once
// One fuzzing step over the HTML subset: any bytes are parsed, their script read and the result
// laid out. It must not crash, must not hang, and what it builds must stay in proportion to the
// input. Shared by the libFuzzer target and the mutation loop that runs with the tests.

#include <string>
#include <string_view>

namespace kx::html::test {

// An empty string when the page was handled within bounds, else what went wrong.
std::string FuzzOnePage(std::string_view bytes);

}  // namespace kx::html::test
