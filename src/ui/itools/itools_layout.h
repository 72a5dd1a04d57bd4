#pragma once
// The design of the Internet and Email Tools window: its side buttons, its panels and their
// controls. Panels are frames; a panel's controls are placed relative to it.

#include "ui/forms/form.h"

namespace kx::itools {

// Where panels are raised: the three section panels share one place; the e-mail tool panels sit
// 50 pixels lower, below the three tool buttons of "Email Tools"; the error display 110 pixels
// lower, below the two code fields and their buttons.
inline constexpr Point kSectionPlace{112, 40};
inline constexpr Point kMailToolPlace{112, 90};
inline constexpr Point kErrorDisplayPlace{112, 150};

// The pictures of the panels' buttons and of the three e-mail tool tiles.
inline constexpr Size kButtonSize{100, 26};
inline constexpr Size kWideButtonSize{126, 26};
inline constexpr Size kTileSize{104, 46};

// The caption colour of the panels' buttons, which do not light up.
inline constexpr Colour kPanelButtonColour = 0x008C5C5C;

// The server-name fields, which take only the characters of host names (and ports).
inline constexpr int kServerFields[] = {3, 4, 9, 10, 12};

void AddIToolsControls(Form& form);

}  // namespace kx::itools
