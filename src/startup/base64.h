#pragma once
// Base64 with the standard alphabet and "=" padding, no line breaks. Decoding never fails: a text
// whose length is not a multiple of four decodes to nothing, and stray characters decode as if all
// six of their bits were set, as the original module did.

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace kx {

std::string Base64Encode(std::span<const std::uint8_t> bytes);
inline std::string Base64Encode(std::string_view bytes) {
  return Base64Encode(std::span(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()));
}
std::vector<std::uint8_t> Base64Decode(std::string_view text);

}  // namespace kx
