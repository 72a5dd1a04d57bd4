#pragma once
// ReadConfigValue: every window reads its settings afresh from the temporary INI file that
// start-up wrote, through the system's profile-reader rules and a 260-character buffer.

#include <string>
#include <string_view>

#include "platform/files.h"

namespace kx {

inline constexpr std::size_t kConfigValueBuffer = 260;

class ConfigReader {
 public:
  ConfigReader(const Files& files, std::string ini_path) : files_(&files), ini_path_(std::move(ini_path)) {}

  // At most 259 characters; an absent file, section or key reads as `default_value`.
  std::string ReadConfigValue(std::string_view section, std::string_view key,
                              std::string_view default_value = {}) const;
  // The same value with blanks removed at both ends, for the keys read "trimmed".
  std::string ReadTrimmed(std::string_view section, std::string_view key) const;
  // The value as a number by the leading-number rule.
  long ReadNumber(std::string_view section, std::string_view key) const;

  const std::string& ini_path() const { return ini_path_; }

 private:
  const Files* files_;
  std::string ini_path_;
};

// Leading blanks skipped, the longest leading decimal number taken (with an optional sign); 0 when
// there is none. Saturates instead of overflowing.
long ParseLeadingNumber(std::string_view text);

// The same with a fraction after a full stop ("691.4" reads 691.4); 0 when there is no number.
double ParseLeadingDecimal(std::string_view text);

// Blanks removed at both ends: what "trimmed" means for a configuration value or a typed text.
std::string TrimSpaces(std::string_view text);

}  // namespace kx
