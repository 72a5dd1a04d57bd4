#include "ui/chrome/window_table.h"

namespace kx {

ChromeDescription LauncherChrome() {
  ChromeDescription s;
  s.drag = true;
  s.close_image = 8;
  s.close_effect = CloseEffect::kUnload;
  s.load_size = s.target = {481, 121};
  return s;
}

ChromeDescription ConnectionToolsChrome() {
  ChromeDescription s;
  s.drag = true;
  s.drag_labels = {{"lbl", 0}};
  s.lit_label_pairs = 7;
  s.close_image = 14;
  s.load_size = {kToolWindowWidth, 0};
  s.target = {kToolWindowWidth, kToolWindowHeight};
  s.grow_height = true;
  s.animation = Animation::kStandard;
  s.region = RegionStyle::kBottomRoundCorners;
  s.placement = Placement::kUnderLauncher;
  s.docking = true;
  return s;
}

ChromeDescription AccountCreatorChrome() {
  ChromeDescription s;
  s.close_image = 4;
  // The design size; the animation clamps it to the collapsed height at once.
  s.load_size = {kToolWindowWidth, 232};
  s.target = {kToolWindowWidth, kToolWindowHeight};
  s.grow_height = true;
  s.animation = Animation::kAccountCreator;
  s.region = RegionStyle::kBottomRoundCorners;
  s.placement = Placement::kUnderLauncher;
  s.docking = true;
  s.pairs_set_up_at_load = {0, 1, 2};
  return s;
}

ChromeDescription InternetToolsChrome() {
  ChromeDescription s;
  s.lit_label_pairs = 3;
  s.close_image = 44;
  s.load_size = {kToolWindowWidth, 0};
  s.target = {kToolWindowWidth, kToolWindowHeight};
  s.grow_width = s.grow_height = true;
  s.animation = Animation::kStandard;
  s.region = RegionStyle::kRoundCorners;
  s.placement = Placement::kUnderLauncher;
  return s;
}

ChromeDescription UtilitiesChrome() {
  ChromeDescription s;
  s.lit_label_pairs = 3;
  s.close_image = 6;
  s.load_size = {kToolWindowWidth, 0};
  s.target = {kToolWindowWidth, kToolWindowHeight};
  s.grow_height = true;
  s.animation = Animation::kStandard;
  s.region = RegionStyle::kBottomRoundCorners;
  s.placement = Placement::kUnderLauncher;
  s.docking = true;
  // The close pair shows no picture until the pointer first crosses the background.
  s.pairs_set_up_at_load = {0, 1, 2};
  return s;
}

ChromeDescription SpecifyDnsChrome() {
  ChromeDescription s;
  s.drag = true;
  s.drag_labels = {{"lbl", 0}, {"lbl", 1}, {"lbl", 2}};
  s.close_image = 2;
  s.close_effect = CloseEffect::kUnload;
  s.load_size = {0, 0};
  s.target = {481, 121};
  s.grow_width = s.grow_height = true;
  s.animation = Animation::kStandard;
  s.region = RegionStyle::kRoundCorners;
  s.placement = Placement::kCentred;
  return s;
}

}  // namespace kx
