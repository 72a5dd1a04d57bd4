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
  const Rect place = RectAt(8, 48 + 40 * k, kToolSideButtonSize.width, kToolSideButtonSize.height);
  for (int i = 0; i < 2; ++i) {
    auto& image = form.Add<Image>("imgButton", 2 * k + i);
    image.SetBounds(place);
    image.SetPicture(i == 0 ? std::string(kToolSideButton) : std::string(kToolSideButton) + ".hover");
    image.SetToolTip(tooltip);
    image.SetVisible(i == 0);
  }
  auto& label = form.Add<Label>("lblButtons", k);
  // The caption's line in the middle of the picture: a label draws its text from its top.
  label.SetBounds(RectAt(place.left, place.top + (kToolSideButtonSize.height - 16) / 2, place.Width(), 16));
  label.SetText(caption);
  label.SetToolTip(tooltip);
  label.SetFont({"Arial", 8.25, true});
  label.SetForeColour(kButtonLabelResting);
  label.SetAlign(Alignment::kCentre);
}

}  // namespace kx
