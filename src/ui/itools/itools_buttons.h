#pragma once
// The buttons of the Internet and Email Tools window: button k is the caption label
// `lblButtons(k)` over the picture pair `imgButton(2k)` (resting) and `imgButton(2k + 1)` (lit).
// Their indexes are the window's action numbers.

#include <array>
#include <string_view>

#include "ui/forms/geometry.h"

namespace kx::itools {

// The three section buttons in the side column.
inline constexpr int kErrorLookup = 0;
inline constexpr int kInternetTools = 1;
inline constexpr int kEmailTools = 2;
// The tools' buttons on their panels.
inline constexpr int kLookupDunError = 3;
inline constexpr int kLookupEmailError = 4;
inline constexpr int kSetHomepage = 7;
inline constexpr int kClearCache = 8;
inline constexpr int kRemoveProxy = 9;
inline constexpr int kEmailAccountTest = 11;
inline constexpr int kAddEmailAccount = 12;
inline constexpr int kMailboxCleaner = 13;
inline constexpr int kStartTest = 15;
inline constexpr int kAddAccount = 18;
inline constexpr int kLogin = 20;
inline constexpr int kSelectAll = 21;

struct ButtonRow {
  int k;
  std::string_view caption;
  std::string_view tooltip;  // empty: none
  std::string_view panel;    // the frame that holds it; empty: the side column
  Point at;                  // inside its panel (side buttons: placed by the chrome's look)
  Size size;
  std::string_view picture;  // resting picture; the lit one adds ".hover"
};

extern const std::array<ButtonRow, 15> kButtons;

}  // namespace kx::itools
