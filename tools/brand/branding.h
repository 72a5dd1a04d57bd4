#pragma once
// Writing a provider's configuration into a copy of the program, and reading it back. Pure
// functions over the executable's bytes; the command-line tool adds the files around them.

#include <optional>
#include <string>
#include <string_view>

namespace kx::brand {

struct BrandResult {
  std::string error;  // empty on success
  std::string image;  // the branded executable
  std::string identifier;
};

// Why the program would refuse to start with this configuration, or nullopt when it would start.
std::optional<std::string> StartRefusalReason(std::string_view ini_text);

// A fresh identifier of 32 upper-case hex digits from the system's random source.
std::string RandomIdentifier();

// Brands `image` with `ini_text`. `identifier` empty: a fresh random one. With `force` false an INI
// that would stop the program from starting is refused with its reason.
BrandResult ApplyBranding(std::string_view image, std::string_view ini_text, std::string identifier, bool force);

struct BrandingInfo {
  std::string error;  // not configured, corrupt, no slot...
  std::string identifier;
  std::string unique_id;
  std::string ini_text;
};

BrandingInfo ReadBranding(std::string_view image);

}  // namespace kx::brand
