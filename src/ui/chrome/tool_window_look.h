#pragma once
// The common look of the tool windows' own controls: the background, the title label, the side
// buttons' pictures and caption labels. Pictures are named by the skin.

#include <string>

#include "ui/forms/form.h"

namespace kx {

inline constexpr char kToolBackground[] = "tool.background";
inline constexpr char kToolClose[] = "tool.close";      // and "tool.close.hover"
inline constexpr char kToolSideButton[] = "tool.side";  // and "tool.side.hover"
inline constexpr Size kToolSideButtonSize{96, 32};
inline constexpr Point kToolClosePlace{419, 7};
inline constexpr char kAccountStrip[] = "account.strip";    // the Account Creator's button strip
inline constexpr char kDnsBackground[] = "dns.background";  // the Specify-DNS dialog
inline constexpr int kAccountStripHeight = 38;

// The window's title in the band across its top (`lbl(0)`).
Label& AddToolTitle(Form& form, const std::string& text);
// Picture button k at `place`: `imgButton(2k)` resting, `imgButton(2k + 1)` lit, and its caption
// `lblButtons(k)` in front of them.
void AddPictureButton(Form& form, int k, const Rect& place, const std::string& caption, const std::string& tooltip);
// Side button k: a picture button in the left column of the window, k counted from the top.
void AddSideButton(Form& form, int k, const std::string& caption, const std::string& tooltip);

}  // namespace kx
