#pragma once
// Replacing a file as a whole: the new bytes go to a temporary file beside it, which is then renamed
// over the target, so a failure at any point leaves the target as it was.

#include <optional>
#include <string>

namespace kx::brand {

std::optional<std::string> ReadWholeFile(const std::string& path, std::string& error);
bool ReplaceFileAtomically(const std::string& path, const std::string& bytes, std::string& error);

}  // namespace kx::brand
