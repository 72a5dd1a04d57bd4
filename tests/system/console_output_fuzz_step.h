#pragma once
// Fuzz step (support/fuzzing.h) of the rules that read the console tools' output.

#include <string>
#include <string_view>

namespace kx::test {

// Every rule over the same output, each answer checked for the shape its rule promises.
std::string FuzzConsoleOutput(std::string_view bytes);

}  // namespace kx::test
