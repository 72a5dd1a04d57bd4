#pragma once
// Where tool windows go: below the launcher, overlapping its bottom edge by one pixel, when they
// load; 5 twips below it and centred under it on every activation and after every launcher drag.

#include "ui/chrome/window_context.h"
#include "ui/forms/form.h"

namespace kx {

void FirstPlacementUnderLauncher(Form& window, const Form& launcher);

// Activation placement of `CurrentToolWindow`; with no current window nothing happens.
void PlaceUnderLauncher(WindowContext& context);

// Centres `size` on the screen (pixels).
void CentreOnScreen(Form& window, Size size);

}  // namespace kx
