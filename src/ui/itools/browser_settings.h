#pragma once
// The browser settings of the current user that the Internet Tools repair: the home page, and the
// proxy (switched off, its stored connection settings removed).

#include <optional>
#include <string>
#include <string_view>

#include "platform/message_box.h"
#include "platform/registry.h"

namespace kx {

inline constexpr char kBrowserMainKey[] = "Software\\Microsoft\\Internet Explorer\\Main";
inline constexpr char kInternetSettingsKey[] = "Software\\Microsoft\\Windows\\CurrentVersion\\Internet Settings";
inline constexpr char kConnectionsKey[] =
    "Software\\Microsoft\\Windows\\CurrentVersion\\Internet Settings\\Connections";

// The address to write for a typed home page: trimmed, with "http://" in front unless it is
// "about:blank" or already names the web scheme (plain or secure), in any case. Nothing for a
// blank entry.
std::optional<std::string> HomePageToWrite(std::string_view typed);

// Set Homepage: the warning box for a blank entry, else the start page written and "Home Page
// Set." (registry failures are not reported).
void SetHomePage(Registry& registry, MessageBoxes& boxes, std::string_view typed);

// Remove Proxy: the proxy switched off, the connection settings removed, "Proxy settings
// removed." (registry failures are not reported).
void RemoveProxy(Registry& registry, MessageBoxes& boxes);

}  // namespace kx
