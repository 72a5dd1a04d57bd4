#pragma once
// Fuzz step (support/fuzzing.h) of the IPv4 address text reader.

#include <string>
#include <string_view>

namespace kx::test {

// Reads the text as an address; an address read writes as a dotted quad that reads back the same.
std::string FuzzDottedQuad(std::string_view bytes);

}  // namespace kx::test
