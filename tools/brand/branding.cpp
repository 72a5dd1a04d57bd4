/*
 * Puts a provider's INI text into the fixed-size configuration resource of an executable image,
 * and reads it back. ApplyBranding checks the text's encoding, the identifier, the size, that at
 * least one key is set, and, unless forced, that the program would start with it. It then finds
 * the resource slot, builds the block and splices it over the slot in a copy of the image.
 * ReadBranding finds the same slot, parses the block and deciphers the text.
 */
#include "branding.h"

#include <cctype>
#include <random>

#include "pe_resource_slot.h"
#include "startup/config_block.h"
#include "startup/ini_reader.h"
#include "startup/start_sequence.h"

namespace kx::brand {
namespace {

ResourceSlot FindConfigSlot(std::string_view image, std::string& error) {
  // A found slot whose size differs from kConfigBlockSize is turned into not found, with both
  // sizes in the error, so both callers stop on the one check.
  ResourceSlot slot = FindResourceSlot(image, kConfigResourceType, kConfigResourceId);
  if (!slot.found) {
    error = slot.error;
  } else if (slot.size != kConfigBlockSize) {
    error = "the configuration slot is " + std::to_string(slot.size) + " bytes, not " +
            std::to_string(kConfigBlockSize) + ": not a Kestrix executable of this version";
    slot.found = false;
  }
  return slot;
}

std::string Read(std::string_view ini, const char* section, const char* key) {
  // A missing key reads as empty text; values are read with a limit of 260.
  return ReadProfileString(ini, section, key, "", 260);
}

// A "name=value" line in a section, by the profile reader's rules (comment lines aside).
bool HasAnyKey(std::string_view ini) {
  bool in_section = false;
  // Works line by line: leading blanks are stripped and empty or ';' lines are skipped. A '[' line
  // holding a ']' opens a section, and after that any line holding '=' but not starting with it is
  // a key. So "[a]\nx=1" is true, while "x=1" alone and "[a]\n=1" are false.
  for (std::size_t pos = 0; pos < ini.size();) {
    std::size_t end = ini.find('\n', pos);
    if (end == std::string_view::npos) end = ini.size();
    std::string_view line = ini.substr(pos, end - pos);
    pos = end + 1;
    while (!line.empty() && std::isspace(static_cast<unsigned char>(line.front()))) line.remove_prefix(1);
    if (line.empty() || line.front() == ';') continue;
    if (line.front() == '[' && line.find(']') != std::string_view::npos) {
      in_section = true;
    } else if (in_section && line.find('=') != std::string_view::npos && line.front() != '=') {
      return true;
    }
  }
  return false;
}

}  // namespace

std::optional<std::string> StartRefusalReason(std::string_view ini_text) {
  // The checks run in order and the first failure's text is returned: the launcher size needs a
  // comma, and both connection hosts must be set.
  if (Read(ini_text, "skinning", "window1wh").find(',') == std::string::npos) {
    return "[skinning] window1wh must hold the launcher's width,height (the program would say \"" +
           std::string(kInvalidConfigMessage) + "\")";
  }
  if (Read(ini_text, "Connection Tools", "ISPServer").empty()) {
    return "[Connection Tools] ISPServer is empty (the program would refuse to start)";
  }
  if (Read(ini_text, "Connection Tools", "DNSResolutionHost").empty()) {
    return "[Connection Tools] DNSResolutionHost is empty (the program would refuse to start)";
  }
  return std::nullopt;
}

ProviderText ProviderIniText(std::string_view file_bytes) {
  constexpr std::string_view kUtf8Mark = "\xEF\xBB\xBF";
  ProviderText result;
  // A UTF-16 byte-order mark, or any zero byte, marks the text as UTF-16.
  if (file_bytes.starts_with("\xFF\xFE") || file_bytes.starts_with("\xFE\xFF") ||
      file_bytes.find('\0') != std::string_view::npos) {
    result.error = "the configuration is UTF-16 (Unicode) text, which the program cannot read; save it as ANSI text";
    return result;
  }
  // The UTF-8 mark is dropped because its bytes are not blanks, so HasAnyKey would otherwise miss
  // a section header on the first line.
  if (file_bytes.starts_with(kUtf8Mark)) file_bytes.remove_prefix(kUtf8Mark.size());
  result.text = std::string(file_bytes);
  return result;
}

std::string RandomIdentifier() {
  std::random_device device;
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string id;
  // Each character is an uppercase hex digit drawn on its own; taking the random value modulo 16
  // keeps the index inside kHex.
  for (std::size_t i = 0; i < kIdentifierLength; ++i) id += kHex[device() % 16];
  return id;
}

BrandResult ApplyBranding(std::string_view image, std::string_view ini_bytes, std::string identifier, bool force) {
  BrandResult result;
  // The bytes are checked again here, so a caller passing raw file bytes gets the same encoding
  // and mark handling.
  ProviderText provider = ProviderIniText(ini_bytes);
  if (!provider.error.empty()) {
    result.error = provider.error;
    return result;
  }
  const std::string_view ini_text = provider.text;
  // An empty identifier means a fresh random one; a given one must pass IsValidIdentifier.
  if (identifier.empty()) identifier = RandomIdentifier();
  if (!IsValidIdentifier(identifier)) {
    result.error = "the identifier must be 32 hexadecimal digits, not \"" + identifier + "\"";
    return result;
  }
  if (ini_text.size() > MaxIniTextSize()) {
    result.error = "the configuration is " + std::to_string(ini_text.size()) + " bytes; a copy holds at most " +
                   std::to_string(MaxIniTextSize()) + " bytes";
    return result;
  }
  if (!HasAnyKey(ini_text)) {
    // Not even --force: an empty text would leave the copy unconfigured, and a text without keys
    // configures nothing.
    result.error = "the configuration holds no key=value line in a [section]: nothing to brand";
    return result;
  }
  // --force skips only the start-up checks; the encoding, identifier, size and key checks above
  // always apply.
  if (!force) {
    if (auto reason = StartRefusalReason(ini_text)) {
      result.error = *reason + "; use --force to brand it all the same";
      return result;
    }
  }
  const ResourceSlot slot = FindConfigSlot(image, result.error);
  if (!slot.found) return result;
  const auto block = BuildConfigBlock(identifier, ini_text);
  if (!block) {
    result.error = "the configuration does not fit the slot";
    return result;
  }
  // The image is copied and only the slot's bytes are replaced, leaving the input view untouched.
  result.image = std::string(image);
  result.image.replace(slot.file_offset, slot.size, *block);
  result.identifier = identifier;
  return result;
}

BrandingInfo ReadBranding(std::string_view image) {
  BrandingInfo info;
  const ResourceSlot slot = FindConfigSlot(image, info.error);
  if (!slot.found) return info;
  const ConfigBlock block = ParseConfigBlock(image.substr(slot.file_offset, slot.size));
  // Only a configured block yields data; a corrupt or unconfigured block returns an error with the
  // other fields empty.
  switch (block.status) {
    case BlockStatus::kCorrupt:
      info.error = "the configuration slot is corrupt (no \"*\" padding)";
      return info;
    case BlockStatus::kUnconfigured:
      info.error = "this copy has not been branded yet";
      return info;
    case BlockStatus::kConfigured:
      break;
  }
  info.identifier = block.identifier;
  // The printed ID is derived from the stored identifier, and the same identifier deciphers the
  // text.
  info.unique_id = UniqueId(block.identifier);
  info.ini_text = DecipherConfigBlock(block.identifier, block.payload);
  return info;
}

}  // namespace kx::brand
