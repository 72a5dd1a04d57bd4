#pragma once
// The speed test: an outside page that measures the connection, opened in the user's own browser.

#include "platform/shell.h"

namespace kx {

inline constexpr char kSpeedTestPage[] = "https://www.speedtest.net/";

// Opens the page maximized; whether a browser could open it is not reported.
inline void OpenSpeedTest(Shell& shell) {
  shell.Open(kSpeedTestPage, WindowShow::kMaximized);
}

}  // namespace kx
