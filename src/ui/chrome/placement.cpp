#include "ui/chrome/placement.h"

namespace kx {

void FirstPlacementUnderLauncher(Form& window, const Form& launcher) {
  window.Move(launcher.Left() + 15, launcher.Top() + launcher.Height() - 1);
}

void PlaceUnderLauncher(WindowContext& context) {
  Form* tool = context.current_tool_window;
  const Form* launcher = context.launcher;
  if (tool == nullptr || launcher == nullptr) return;
  // The rule is stated in twips: 5 twips under the launcher, the left edge centred with the
  // integer part of the half difference.
  const ScreenInfo screen = context.app.Screen();
  const int tx = screen.twips_per_pixel_x;
  const int ty = screen.twips_per_pixel_y;
  const int top = PixelsToTwips(launcher->Top(), ty) + PixelsToTwips(launcher->Height(), ty) + 5;
  const int left = PixelsToTwips(launcher->Left(), tx) +
                   (PixelsToTwips(launcher->Width(), tx) - PixelsToTwips(tool->Width(), tx)) / 2;
  tool->Move(TwipsToPixels(left, tx), TwipsToPixels(top, ty));
}

void CentreOnScreen(Form& window, Size size) {
  const Size screen = window.App().Screen().screen;
  window.SetBounds(RectAt((screen.width - size.width) / 2, (screen.height - size.height) / 2, size.width, size.height));
}

}  // namespace kx
