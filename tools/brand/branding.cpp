#include "branding.h"

#include <random>

#include "pe_resource_slot.h"
#include "startup/config_block.h"
#include "startup/ini_reader.h"
#include "startup/start_sequence.h"

namespace kx::brand {
namespace {

ResourceSlot FindConfigSlot(std::string_view image, std::string& error) {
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
  return ReadProfileString(ini, section, key, "", 260);
}

}  // namespace

std::optional<std::string> StartRefusalReason(std::string_view ini_text) {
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

std::string RandomIdentifier() {
  std::random_device device;
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string id;
  for (std::size_t i = 0; i < kIdentifierLength; ++i) id += kHex[device() % 16];
  return id;
}

BrandResult ApplyBranding(std::string_view image, std::string_view ini_text, std::string identifier, bool force) {
  BrandResult result;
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
  info.unique_id = UniqueId(block.identifier);
  info.ini_text = DecipherConfigBlock(block.identifier, block.payload);
  return info;
}

}  // namespace kx::brand
