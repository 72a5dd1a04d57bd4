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

// The provider's file as the program must read it: ANSI text. A UTF-8 byte-order mark (Notepad
// writes one) is dropped; UTF-16 text, which the program cannot read, is refused.
struct ProviderText {
  std::string error;  // empty on success
  std::string text;
};
ProviderText ProviderIniText(std::string_view file_bytes);

// Brands `image` with the provider's file `ini_bytes` (ProviderIniText). `identifier` empty: a
// fresh random one. With `force` false an INI that would stop the program from starting is
// refused with its reason; one without any key is refused even with `force`, since the copy
// would carry no configuration at all.
BrandResult ApplyBranding(std::string_view image, std::string_view ini_bytes, std::string identifier, bool force);

struct BrandingInfo {
  std::string error;  // not configured, corrupt, no slot...
  std::string identifier;
  std::string unique_id;
  std::string ini_text;
};

BrandingInfo ReadBranding(std::string_view image);

}  // namespace kx::brand
