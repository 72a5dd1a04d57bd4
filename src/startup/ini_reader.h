#pragma once
// Reading an INI document with the rules of the system's profile reader (GetPrivateProfileStringA),
// so that the configuration reads the same here as the original did through the system:
// - lines are trimmed; a line "[name]" opens a section named by the text up to its last "]";
// - "key = value": the key up to the first "=", blanks trimmed around both;
// - section and key names match without regard to case, the requested names trimmed first;
// - the first section of a name is the only one searched, and its first key of a name wins;
// - a value enclosed in matching single or double quotes loses them;
// - the result is cut to the buffer size less one.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace kx {

// The profile functions' blanks taken off both ends of a line or name.
std::string_view TrimProfileBlanks(std::string_view text);
// Section and key names match without regard to case.
bool ProfileNamesMatch(std::string_view a, std::string_view b);

// The value, or nullopt when the section or key is absent. A key line without "=" has the empty value.
std::optional<std::string> FindProfileValue(std::string_view ini_text, std::string_view section,
                                            std::string_view key);

// GetPrivateProfileStringA's answer for a buffer of `buffer_size` characters.
std::string ReadProfileString(std::string_view ini_text, std::string_view section, std::string_view key,
                              std::string_view default_value, std::size_t buffer_size);

}  // namespace kx
