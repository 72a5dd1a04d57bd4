#pragma once
// Fuzz steps (support/fuzzing.h) of the start-up parsers: the INI reader, the configuration block
// and Base64.

#include <string>
#include <string_view>

namespace kx::test {

// Reads the document with every section and key it names, and the program's own.
std::string FuzzIniReader(std::string_view bytes);

// Parses a slot's bytes and deciphers what it holds; a configured block built again from the
// deciphered text reads back the same.
std::string FuzzConfigBlock(std::string_view bytes);

// Decodes the bytes as text, and encodes them and decodes the result: decode(encode(x)) == x.
std::string FuzzBase64(std::string_view bytes);

}  // namespace kx::test
