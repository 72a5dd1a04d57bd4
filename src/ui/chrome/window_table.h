#pragma once
// Each window's row of the chrome: drag, lit labels, close pair, sizes, growth, region, placement.

#include "ui/chrome/chrome_description.h"

namespace kx {

inline constexpr int kToolWindowWidth = 451;
inline constexpr int kToolWindowHeight = 381;

ChromeDescription LauncherChrome();
ChromeDescription ConnectionToolsChrome();
ChromeDescription AccountCreatorChrome();
ChromeDescription InternetToolsChrome();
ChromeDescription UtilitiesChrome();
ChromeDescription SpecifyDnsChrome();

}  // namespace kx
