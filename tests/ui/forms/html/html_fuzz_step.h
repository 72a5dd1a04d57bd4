#pragma once
// Fuzz step (support/fuzzing.h) of the HTML subset: any bytes are parsed, their script read and
// the result laid out. It must not crash, must not hang, what it builds must stay in proportion
// to the input, and every box must lie inside the page.

#include <string>
#include <string_view>

namespace kx::test {

std::string FuzzHtmlPage(std::string_view bytes);

}  // namespace kx::test
