/*
 * Gives each chrome'd window its row of the window table as a ChromeDescription, each function
 * changing only what differs from the defaults. Sizes are in pixels except centred_design, which
 * is in twips. close_image names the resting picture of the close pair, and its lit picture is the
 * next index.
 */
#include "ui/chrome/window_table.h"

namespace kx {

ChromeDescription LauncherChrome() {
  ChromeDescription d;
  d.drag = true;
  // The close pair is images 8 and 9, pair 4; its lit picture unloads the launcher.
  d.close_image = 8;
  d.close_effect = CloseEffect::kUnload;
  // Load and target sizes are the same, so the launcher has nothing to grow.
  d.load_size = d.target = {481, 121};
  return d;
}

ChromeDescription ConnectionToolsChrome() {
  ChromeDescription d;
  d.drag = true;
  // Presses on the title label lbl(0) drag the window, as presses on the background do.
  d.drag_labels = {{"lbl", 0}};
  d.lit_label_pairs = 7;
  d.close_image = 14;
  // The window loads with height 0, and only its height grows to the target.
  d.load_size = {kToolWindowWidth, 0};
  d.target = {kToolWindowWidth, kToolWindowHeight};
  d.grow_height = true;
  d.animation = Animation::kStandard;
  d.region = RegionStyle::kBottomRoundCorners;
  d.placement = Placement::kUnderLauncher;
  d.docking = true;
  return d;
}

ChromeDescription AccountCreatorChrome() {
  ChromeDescription d;
  d.close_image = 4;
  // The design size; the animation clamps it to the collapsed height at once.
  d.load_size = {kToolWindowWidth, 232};
  d.target = {kToolWindowWidth, kToolWindowHeight};
  d.grow_height = true;
  d.animation = Animation::kOwnRule;  // two heights: collapsed and extended
  d.region = RegionStyle::kBottomRoundCorners;
  d.placement = Placement::kUnderLauncher;
  d.docking = true;
  return d;
}

ChromeDescription InternetToolsChrome() {
  ChromeDescription d;
  d.lit_label_pairs = 3;
  // The close pair is images 44 and 45, pair 22, so the hover rules scan 23 pairs or more.
  d.close_image = 44;
  d.load_size = {kToolWindowWidth, 0};
  d.target = {kToolWindowWidth, kToolWindowHeight};
  d.grow_width = d.grow_height = true;
  d.animation = Animation::kStandard;
  // All four corners are rounded, unlike the bottom-only corners of the other tool windows.
  d.region = RegionStyle::kRoundCorners;
  d.placement = Placement::kUnderLauncher;
  return d;
}

ChromeDescription UtilitiesChrome() {
  ChromeDescription d;
  d.lit_label_pairs = 3;
  d.close_image = 6;
  // The close pair (images 6 and 7) starts hidden, and SetUpButtons leaves it so.
  d.close_shown_at_load = false;
  d.load_size = {kToolWindowWidth, 0};
  d.target = {kToolWindowWidth, kToolWindowHeight};
  d.grow_height = true;
  d.animation = Animation::kStandard;
  d.region = RegionStyle::kBottomRoundCorners;
  d.placement = Placement::kUnderLauncher;
  d.docking = true;
  return d;
}

ChromeDescription SpecifyDnsChrome() {
  ChromeDescription d;
  d.drag = true;
  d.drag_labels = {{"lbl", 0}, {"lbl", 1}, {"lbl", 2}};
  d.close_image = 2;
  d.close_effect = CloseEffect::kUnload;
  // The dialog grows from 0 x 0 to 481 x 121 pixels in both directions, centred for its twips
  // design.
  d.load_size = {0, 0};
  d.target = {481, 121};
  d.centred_design = {7275, 1935};
  d.grow_width = d.grow_height = true;
  d.animation = Animation::kStandard;
  d.region = RegionStyle::kRoundCorners;
  d.placement = Placement::kCentred;
  // Unloading this dialog never ends the application.
  d.main_window = false;
  return d;
}

}  // namespace kx
