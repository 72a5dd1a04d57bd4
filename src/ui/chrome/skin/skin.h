#pragma once
// The program's look, drawn by code from a small description (a palette and, per launcher button,
// a colour and an icon): the launcher's background, buttons, logo and close button, and the tool
// windows' background, side buttons and close button. Every hover picture is the lit form of its
// resting picture: filled with the button's colour, the icon turned white.

#include <functional>
#include <map>
#include <string>

#include "ui/chrome/skin/canvas.h"
#include "ui/forms/picture.h"

namespace kx {

enum class SkinIcon { kSignal, kPerson, kEnvelope, kBolt, kBin };

struct SkinButton {
  std::string name;  // "launcher.connection": resting picture; with ".hover": lit picture
  int width = 0;
  int height = 0;
  Rgba colour;
  SkinIcon icon = SkinIcon::kSignal;
};

struct SkinDescription {
  Rgba ink = RgbaOf(26, 34, 68);         // title bands, side column
  Rgba ink_light = RgbaOf(46, 58, 104);  // resting side buttons
  Rgba paper = RgbaOf(248, 249, 253);    // window backgrounds
  Rgba paper_shade = RgbaOf(224, 229, 243);
  Rgba accent = RgbaOf(58, 110, 226);  // lit side buttons
  Rgba close = RgbaOf(214, 64, 72);    // lit close buttons
  std::vector<SkinButton> launcher_buttons;
};

// The program's own skin.
SkinDescription KestrixSkin();

class Skin final : public PictureSource {
 public:
  explicit Skin(const SkinDescription& description);
  // Draws the picture the first time it is asked for.
  const Bitmap* Find(const std::string& name) const override;
  // Every picture, drawn.
  const std::map<std::string, Bitmap>& All() const;

 private:
  std::map<std::string, std::function<Bitmap()>> painters_;
  mutable std::map<std::string, Bitmap> pictures_;  // std::map: a picture once drawn never moves
};

}  // namespace kx
