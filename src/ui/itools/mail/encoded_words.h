#pragma once
// Header values written in RFC 2047 encoded words ("=?UTF-8?B?...?=", "=?ISO-8859-1?Q?...?="),
// decoded as mail programs show them.

#include <string>
#include <string_view>

namespace kx {

// The text with every encoded word decoded into the program's ANSI text (Windows-1252); blanks
// between two encoded words go, as the RFC says. A word in a character set not known here, or
// whose encoding is broken, stays as it came; a character the ANSI text cannot hold becomes "?".
std::string DecodeEncodedWords(std::string_view text);

}  // namespace kx
