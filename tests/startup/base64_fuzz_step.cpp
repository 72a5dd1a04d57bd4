#include <algorithm>

#include "startup/base64.h"
#include "startup/startup_fuzz_steps.h"

namespace kx::test {
namespace {

constexpr std::string_view kAlphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

// How many bytes a text decodes to: none unless its length is a multiple of four, less one byte
// for each pad character at its end.
std::size_t DecodedSize(std::string_view text) {
  if (text.empty() || text.size() % 4 != 0) return 0;
  const std::size_t size = text.size() / 4 * 3;
  if (text.ends_with("==")) return size - 2;
  if (text.ends_with("=")) return size - 1;
  return size;
}

}  // namespace

std::string FuzzBase64(std::string_view bytes) {
  const auto decoded = Base64Decode(bytes);
  if (decoded.size() != DecodedSize(bytes)) return "decoded to " + std::to_string(decoded.size()) + " bytes";

  const std::string encoded = Base64Encode(bytes);
  if (encoded.size() != (bytes.size() + 2) / 3 * 4)
    return "encoded to " + std::to_string(encoded.size()) + " characters";
  const auto first_pad = std::min(encoded.find('='), encoded.size());
  if (std::min(encoded.find_first_not_of(kAlphabet), encoded.size()) != first_pad || encoded.size() - first_pad > 2 ||
      encoded.find_first_not_of('=', first_pad) != std::string::npos) {
    return "the encoding holds characters outside the alphabet, or pads not only at its end";
  }
  const auto round_trip = Base64Decode(encoded);
  if (std::string_view(reinterpret_cast<const char*>(round_trip.data()), round_trip.size()) != bytes) {
    return "decode(encode(x)) is not x";
  }
  return {};
}

}  // namespace kx::test
