/*
 * Builds the tool windows' standard controls on a form: a title label over the skin's background,
 * and picture buttons. Each picture button is a resting image, a hidden lit image and a caption
 * label covering both, numbered the way WindowChrome expects.
 */
#include "ui/chrome/tool_window_look.h"

#include "ui/chrome/chrome_description.h"

namespace kx {

Label& AddToolTitle(Form& form, const std::string& text) {
  form.SetPicture(kToolBackground);
  auto& title = form.Add<Label>("lbl", 0);
  title.Move(16, 8, 380, 22);
  title.SetText(text);
  title.SetFont({"Arial", 12, true});
  title.SetForeColour(Rgb(255, 255, 255));
  return title;
}

void AddSideButton(Form& form, int k, const std::string& caption, const std::string& tooltip) {
  // Side buttons stack 40 pixels apart from y = 48, so button 2's top is 48 + 80 = 128 and
  // 32-pixel buttons keep 8 pixels between them.
  AddPictureButton(form, k, RectAt(8, 48 + 40 * k, kToolSideButtonSize.width, kToolSideButtonSize.height), caption,
                   tooltip);
}

void AddPictureButton(Form& form, int k, const Rect& place, const std::string& caption, const std::string& tooltip) {
  // Indices 2k and 2k + 1 match WindowChrome's pair numbering, and only the resting image starts
  // visible.
  for (int i = 0; i < 2; ++i) {
    auto& image = form.Add<Image>("imgButton", 2 * k + i);
    image.SetBounds(place);
    image.SetPicture(i == 0 ? std::string(kToolSideButton) : std::string(kToolSideButton) + ".hover");
    image.SetToolTip(tooltip);
    image.SetVisible(i == 0);
  }
  auto& label = form.Add<Label>("lblButtons", k);
  // Over the whole picture, its lines in the middle of it; small enough that the longest caption
  // ("Reinstall TCP/IP") takes one line.
  label.SetBounds(place);
  label.SetText(caption);
  label.SetToolTip(tooltip);
  label.SetFont({"Arial", 7.5, true});
  label.SetForeColour(kButtonLabelResting);
  label.SetAlign(Alignment::kCentre);
  label.SetMiddleAligned(true);
}

}  // namespace kx
