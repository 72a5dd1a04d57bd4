/*
 * Checks ParseConfigBlock and its companions on arbitrary bytes. It returns an empty string when
 * every property holds, or else the first one that failed. The text before the first "*" decides
 * the status, then its split into identifier and payload. Deciphering must keep the decoded
 * length. For valid identifiers, building the block again and parsing it must give back the same
 * text.
 */
#include "startup/base64.h"
#include "startup/config_block.h"
#include "startup/startup_fuzz_steps.h"

namespace kx::test {

std::string FuzzConfigBlock(std::string_view bytes) {
  const ConfigBlock block = ParseConfigBlock(bytes);
  const auto star = bytes.find('*');
  if (star == std::string_view::npos) return block.status == BlockStatus::kCorrupt ? "" : "no \"*\" yet not corrupt";
  const std::string_view text = bytes.substr(0, star);
  // Text no longer than the identifier leaves no payload, so the block must read as unconfigured.
  if (text.size() <= kIdentifierLength) {
    return block.status == BlockStatus::kUnconfigured ? "" : "nothing after the identifier yet configured";
  }
  if (block.status != BlockStatus::kConfigured || block.identifier != text.substr(0, kIdentifierLength) ||
      block.payload != text.substr(kIdentifierLength)) {
    return "the identifier and payload are not the text before the first \"*\"";
  }
  const std::string ini = DecipherConfigBlock(block.identifier, block.payload);
  if (ini.size() != Base64Decode(block.payload).size()) return "the plain text is not as long as the cipher";
  if (UniqueId(block.identifier).size() != 32) return "a unique ID not of 32 digits";
  // An invalid identifier passes here without the rebuild check.
  if (!IsValidIdentifier(block.identifier)) return {};

  const auto rebuilt = BuildConfigBlock(block.identifier, ini);
  // Building may fail only when the text exceeds MaxIniTextSize.
  if (!rebuilt) return ini.size() > MaxIniTextSize() ? "" : "a text that fits the slot was not built";
  if (rebuilt->size() != kConfigBlockSize) return "a built block not of the slot's size";
  const ConfigBlock again = ParseConfigBlock(*rebuilt);
  // An empty text must build a block that parses back as unconfigured rather than configured.
  if (ini.empty()) return again.status == BlockStatus::kUnconfigured ? "" : "an empty text built a configured block";
  if (again.status != BlockStatus::kConfigured || again.identifier != block.identifier ||
      DecipherConfigBlock(again.identifier, again.payload) != ini) {
    return "a built block does not read back its text";
  }
  return {};
}

}  // namespace kx::test
