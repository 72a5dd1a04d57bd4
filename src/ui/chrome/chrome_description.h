#pragma once
// The shared look and behaviour of the program's borderless windows, as data: each window hands
// its row to WindowChrome instead of repeating the rules.

#include <string>
#include <utility>
#include <vector>

#include "ui/forms/geometry.h"

namespace kx {

// Caption label colours of the picture buttons (0x00BBGGRR).
inline constexpr Colour kButtonLabelResting = 0x00AE8888;
inline constexpr Colour kButtonLabelLit = 0x00E0C4C4;

enum class CloseEffect { kHide, kUnload };
// kOwnRule: the window hands the chrome a growth rule of its own (`WindowChrome::SetExpandRule`),
// as the Account Creator does with its two heights.
enum class Animation { kNone, kStandard, kOwnRule };
enum class RegionStyle { kRectangle, kRoundCorners, kBottomRoundCorners };
enum class Placement { kNone, kUnderLauncher, kCentred };

struct ChromeDescription {
  bool drag = false;
  // Labels that forward a left press to the drag, by name and index.
  std::vector<std::pair<std::string, int>> drag_labels;
  // `lblButtons(k)` lights up for the pairs k below this number.
  int lit_label_pairs = 0;
  // The even image of the close pair (`imgButton`), -1 for none. The one place its index is
  // written: the window adds the pair through `WindowChrome::AddClosePair`.
  int close_image = -1;
  CloseEffect close_effect = CloseEffect::kHide;
  // False: the close pair shows no picture until the pointer first crosses the background.
  bool close_shown_at_load = true;
  // Pixels. The size the window takes at load, and the size the animation grows it to.
  Size load_size;
  Size target;
  // Twips. The design size a centred window is centred by before it shrinks to its load size;
  // none: its target.
  Size centred_design;
  bool grow_width = false;
  bool grow_height = false;
  Animation animation = Animation::kNone;
  RegionStyle region = RegionStyle::kRectangle;
  Placement placement = Placement::kNone;
  bool docking = false;  // registers with the docking at load (all unregister at unload)
  // The program's main windows end it when the last of them unloads; a dialog's unload never does.
  bool main_window = true;
};

}  // namespace kx
