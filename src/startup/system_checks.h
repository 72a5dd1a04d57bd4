#pragma once
// The few facts about the system that start-up and the tool windows choose by.

#include <string>

#include "platform/os_facts.h"

namespace kx {

// The temporary directory, always ending in "\" ("\" alone when the system gives none).
std::string GetTempDirectory(const OsFacts& os);
// The browser's "shdocvw.dll" is of major version 5 or later.
bool HasIE5OrLater(const OsFacts& os);
// NT family, version 5 or later (2000, XP and on).
bool IsNT5OrLater(const OsFacts& os);
// Exactly Windows 2000 (NT 5.0).
bool IsWindows2000(const OsFacts& os);

}  // namespace kx
