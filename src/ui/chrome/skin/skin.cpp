/*
 * Paints the skin's pictures in code. Icon routines and a stroked wordmark build on Canvas;
 * picture functions compose them into bitmaps of fixed pixel sizes; Skin maps picture names to
 * painter closures. Each closure captures its own copy of the SkinDescription, so a Skin does not
 * depend on the description outliving it. Find paints a picture on its first request and caches it
 * in pictures_, and All forces every painter to run.
 */
#include "ui/chrome/skin/skin.h"

#include <algorithm>
#include <cmath>

#include "ui/chrome/tool_window_look.h"
#include "ui/chrome/window_table.h"

namespace kx {
namespace {

constexpr float kPi = 3.14159265f;
const Rgba kWhite = RgbaOf(255, 255, 255);

Rgba WithAlpha(Rgba c, float a) {
  c.a = a;
  return c;
}

// Lighter and Darker mix toward opaque white or black by t (0 to 1), so alpha also moves toward 1.
Rgba Lighter(const Rgba& c, float t) {
  return Mix(c, kWhite, t);
}
Rgba Darker(const Rgba& c, float t) {
  return Mix(c, RgbaOf(0, 0, 0), t);
}

// ---- Icons, drawn into a box (x, y, size) ----

void DrawSignal(Canvas& c, float x, float y, float s, const Rgba& ink) {
  // Icon geometry is given in fractions of the box size s, so each icon scales with its box; the
  // dot sits at 80% of the height and the arcs are centred on it.
  const float cx = x + s / 2, cy = y + s * 0.80f;
  c.Fill(CircleField(cx, cy, s * 0.08f), Solid(ink));
  for (int i = 1; i <= 3; ++i) {
    // The radii step by 0.17 s, giving 0.34, 0.51 and 0.68 of the box for i = 1 to 3.
    const float r = s * (0.17f + 0.17f * i);
    // An arc of 100 degrees opening upwards, as a polyline.
    std::vector<PointF> arc;
    for (int k = 0; k <= 16; ++k) {
      // The angles run from -140 to -40 degrees in 17 points, 6.25 degrees apart; with y pointing
      // down, these arcs open upward.
      const float a = (-90 - 50 + 100.0f * k / 16) * kPi / 180;
      arc.push_back({cx + r * std::cos(a), cy + r * std::sin(a)});
    }
    c.Stroke(arc, s * 0.085f, Solid(ink));
  }
}

void DrawPerson(Canvas& c, float x, float y, float s, const Rgba& ink) {
  // The head; the shoulder shape after it intersects a rounded block with the area above `bottom`
  // by taking the larger of the two distances.
  c.Fill(CircleField(x + s * 0.42f, y + s * 0.30f, s * 0.17f), Solid(ink));
  // Shoulders: a rounded block cut off at the bottom.
  c.Fill([f = RoundRectField(x + s * 0.12f, y + s * 0.52f, x + s * 0.72f, y + s * 1.05f, s * 0.26f),
          bottom = y + s * 0.88f](float px, float py) { return std::max(f(px, py), py - bottom); },
         Solid(ink));
  // The "new" mark.
  const float px = x + s * 0.80f, py = y + s * 0.36f, arm = s * 0.13f;
  c.Stroke({{px - arm, py}, {px + arm, py}}, s * 0.08f, Solid(ink));
  c.Stroke({{px, py - arm}, {px, py + arm}}, s * 0.08f, Solid(ink));
}

void DrawEnvelope(Canvas& c, float x, float y, float s, const Rgba& ink) {
  const float l = x + s * 0.08f, r = x + s * 0.92f, t = y + s * 0.24f, b = y + s * 0.78f;
  c.Fill(Outline(RoundRectField(l, t, r, b, s * 0.06f), s * 0.075f), Solid(ink));
  // The body is an outline, and the flap is one three-point stroke from near the top-left corner
  // down to the centre and back up to the top-right.
  c.Stroke({{l + s * 0.04f, t + s * 0.04f}, {x + s * 0.5f, y + s * 0.53f}, {r - s * 0.04f, t + s * 0.04f}}, s * 0.075f,
           Solid(ink));
}

void DrawBolt(Canvas& c, float x, float y, float s, const Rgba& ink) {
  // The six points go round the bolt's outline in order; FillPolygon closes the last point back to
  // the first.
  c.FillPolygon({{x + s * 0.58f, y + s * 0.04f},
                 {x + s * 0.20f, y + s * 0.56f},
                 {x + s * 0.46f, y + s * 0.56f},
                 {x + s * 0.36f, y + s * 0.96f},
                 {x + s * 0.80f, y + s * 0.40f},
                 {x + s * 0.53f, y + s * 0.40f}},
                Solid(ink));
}

void DrawBin(Canvas& c, float x, float y, float s, const Rgba& ink) {
  const float w = s * 0.075f;
  c.Stroke({{x + s * 0.16f, y + s * 0.24f}, {x + s * 0.84f, y + s * 0.24f}}, w, Solid(ink));
  c.Stroke({{x + s * 0.40f, y + s * 0.24f},
            {x + s * 0.42f, y + s * 0.12f},
            {x + s * 0.58f, y + s * 0.12f},
            {x + s * 0.60f, y + s * 0.24f}},
           w, Solid(ink));
  c.Fill(Outline(RoundRectField(x + s * 0.24f, y + s * 0.32f, x + s * 0.76f, y + s * 0.92f, s * 0.06f), w), Solid(ink));
  for (const float lx : {0.40f, 0.50f, 0.60f}) {
    c.Stroke({{x + s * lx, y + s * 0.44f}, {x + s * lx, y + s * 0.80f}}, s * 0.05f, Solid(ink));
  }
}

// An icon value outside these five cases draws nothing.
void DrawIcon(Canvas& c, SkinIcon icon, float x, float y, float s, const Rgba& ink) {
  switch (icon) {
    case SkinIcon::kSignal: DrawSignal(c, x, y, s, ink); break;
    case SkinIcon::kPerson: DrawPerson(c, x, y, s, ink); break;
    case SkinIcon::kEnvelope: DrawEnvelope(c, x, y, s, ink); break;
    case SkinIcon::kBolt: DrawBolt(c, x, y, s, ink); break;
    case SkinIcon::kBin: DrawBin(c, x, y, s, ink); break;
  }
}

void DrawCross(Canvas& c, float cx, float cy, float arm, float width, const Rgba& ink) {
  c.Stroke({{cx - arm, cy - arm}, {cx + arm, cy + arm}}, width, Solid(ink));
  c.Stroke({{cx + arm, cy - arm}, {cx - arm, cy + arm}}, width, Solid(ink));
}

// ---- The wordmark: strokes on a 4 x 6 grid per letter ----

using Strokes = std::vector<std::vector<PointF>>;

// Coordinates are letter units, with x across 0 to 4 and y down 0 to 6. Any other character yields
// no strokes but still advances a full letter width.
Strokes LetterStrokes(char letter) {
  switch (letter) {
    case 'K': return {{{0, 0}, {0, 6}}, {{3.6f, 0}, {0.3f, 3.4f}}, {{1.3f, 2.4f}, {3.8f, 6}}};
    case 'E': return {{{3.5f, 0}, {0, 0}, {0, 6}, {3.5f, 6}}, {{0, 3}, {3, 3}}};
    case 'S':
      return {{{3.6f, 0.9f},
               {2.8f, 0.05f},
               {1, 0.05f},
               {0.2f, 0.9f},
               {0.35f, 2.2f},
               {1.3f, 2.8f},
               {2.7f, 3.2f},
               {3.7f, 3.9f},
               {3.8f, 5.1f},
               {3, 5.95f},
               {1, 5.95f},
               {0.1f, 5.1f}}};
    case 'T': return {{{0, 0}, {4, 0}}, {{2, 0}, {2, 6}}};
    case 'R':
      return {{{0, 6}, {0, 0}, {2.5f, 0}, {3.5f, 0.5f}, {3.8f, 1.6f}, {3.5f, 2.6f}, {2.5f, 3.1f}, {0, 3.1f}},
              {{2.1f, 3.1f}, {3.8f, 6}}};
    case 'I': return {{{0.4f, 0}, {0.4f, 6}}};
    case 'X': return {{{0, 0}, {4, 6}}, {{4, 0}, {0, 6}}};
    default: return {};
  }
}

float LetterWidth(char letter) {
  return letter == 'I' ? 0.8f : 4.0f;
}

void DrawWord(Canvas& c, const std::string& word, float x, float y, float unit, float stroke, const Rgba& ink) {
  for (char letter : word) {
    for (const auto& strokes : LetterStrokes(letter)) {
      std::vector<PointF> points;
      // Points are scaled by `unit` and offset to the pen position, while the stroke width stays
      // in pixels whatever the unit.
      for (const PointF& p : strokes) points.push_back({x + p.x * unit, y + p.y * unit});
      c.Stroke(points, stroke, Solid(ink));
    }
    x += (LetterWidth(letter) + 1.6f) * unit;
  }
}

// ---- Pictures ----

Bitmap LauncherBackground(const SkinDescription& d) {
  Bitmap b(481, 121);
  Canvas c(b);
  // The box overhangs the bitmap by 10 pixels, so edge pixels get full coverage instead of Fill's
  // softened one-pixel ramp.
  c.Fill(RoundRectField(-10, -10, 491, 131, 0), VerticalGradient(d.paper, d.paper_shade, 0, 121));
  // A soft band behind the help line and a hairline frame around the window.
  c.Fill(RoundRectField(16, 90, 372, 112, 8), Solid(WithAlpha(kWhite, 0.85f)));
  c.Fill(Outline(RoundRectField(16, 90, 372, 112, 8), 1), Solid(WithAlpha(d.ink, 0.12f)));
  c.Fill(RoundRectField(0, 0, 481, 4, 0), VerticalGradient(d.accent, Lighter(d.accent, 0.4f), 0, 4));
  // An edge at half-pixel offsets with a 1-pixel outline gives border pixel centres a distance of
  // -0.5 (full) and their inner neighbours +0.5 (none), so the frame is one crisp pixel.
  c.Fill(Outline(RoundRectField(0.5f, 0.5f, 480.5f, 120.5f, 0), 1), Solid(WithAlpha(d.ink, 0.35f)));
  // The logo's plate.
  c.Fill(Outline(RoundRectField(356, 24, 470, 77, 10), 1), Solid(WithAlpha(d.ink, 0.10f)));
  return b;
}

Bitmap LauncherButton(const SkinDescription& d, const SkinButton& button, bool lit) {
  Bitmap b(button.width, button.height);
  Canvas c(b);
  const float w = static_cast<float>(button.width), h = static_cast<float>(button.height);
  const auto tile = RoundRectField(1.5f, 1.5f, w - 1.5f, h - 1.5f, 10);
  if (lit) {
    // A soft glow, then the tile filled with the button's colour and a white icon.
    c.Fill(RoundRectField(0, 0, w, h, 11), Solid(WithAlpha(button.colour, 0.25f)));
    c.Fill(tile, VerticalGradient(Lighter(button.colour, 0.15f), Darker(button.colour, 0.18f), 0, h));
    c.Fill(RoundRectField(4, 3, w - 4, h * 0.42f, 8), Solid(WithAlpha(kWhite, 0.14f)));
  } else {
    c.Fill(tile, VerticalGradient(kWhite, Lighter(button.colour, 0.86f), 0, h));
    c.Fill(Outline(tile, 1.2f), Solid(WithAlpha(button.colour, 0.55f)));
  }
  // The icon box leaves 10 pixels across and 24 down: a 63 × 75 button gets min(53, 51) = 51,
  // centred and lifted 2 pixels above the colour bar.
  const float icon = std::min(w - 10, h - 24);
  DrawIcon(c, button.icon, (w - icon) / 2, (h - icon) / 2 - 2, icon, lit ? kWhite : button.colour);
  // A short bar under the icon marks the button's colour.
  c.Fill(RoundRectField(w / 2 - 8, h - 12, w / 2 + 8, h - 9, 1.5f),
         Solid(lit ? WithAlpha(kWhite, 0.9f) : button.colour));
  (void)d;
  return b;
}

// on_dark changes the resting ink to translucent white; the Skin sets it for the tool windows'
// close pair and not for the launcher's.
Bitmap CloseButton(const SkinDescription& d, bool lit, bool on_dark) {
  Bitmap b(24, 24);
  Canvas c(b);
  if (lit) {
    c.Fill(CircleField(12, 12, 10.5f), VerticalGradient(Lighter(d.close, 0.15f), Darker(d.close, 0.1f), 1, 23));
    DrawCross(c, 12, 12, 4.2f, 2.2f, kWhite);
  } else {
    const Rgba ink = on_dark ? WithAlpha(kWhite, 0.85f) : WithAlpha(d.ink, 0.75f);
    c.Fill(Outline(CircleField(12, 12, 10), 1.3f), Solid(on_dark ? WithAlpha(kWhite, 0.45f) : WithAlpha(d.ink, 0.3f)));
    DrawCross(c, 12, 12, 4, 2, ink);
  }
  return b;
}

Bitmap Logo(const SkinDescription& d) {
  Bitmap b(102, 39);
  Canvas c(b);
  // A kestrel's swept wings over the name.
  c.FillPolygon({{4, 22}, {18, 6}, {22, 14}, {30, 4}, {27, 22}, {19, 17}}, VerticalGradient(d.accent, d.ink, 4, 22));
  c.FillPolygon({{19, 17}, {27, 22}, {22, 30}}, Solid(Lighter(d.accent, 0.35f)));
  // The letters start at x 36, right of the wings, with their tops at y 12; 6 units of 1.9 make
  // them 11.4 pixels tall.
  DrawWord(c, "KESTRIX", 36, 12, 1.9f, 2.3f, d.ink);
  // A 2-pixel accent underline; the gradient has the same colour at both ends, so it fills solid.
  c.Fill(RoundRectField(36, 29, 98, 31, 1), VerticalGradient(d.accent, d.accent, 0, 1));
  return b;
}

Bitmap ToolBackground(const SkinDescription& d) {
  Bitmap b(kToolWindowWidth, kToolWindowHeight);
  Canvas c(b);
  const float w = kToolWindowWidth, h = kToolWindowHeight;
  c.Fill(RoundRectField(-10, -10, w + 10, h + 10, 0), VerticalGradient(d.paper, Lighter(d.paper_shade, 0.4f), 0, h));
  // The side column of buttons and the title band, one dark shape.
  c.Fill(RoundRectField(-10, -10, 112, h + 10, 0), VerticalGradient(d.ink, Darker(d.ink, 0.25f), 0, h));
  c.Fill(RoundRectField(-10, -10, w + 10, 36, 0), VerticalGradient(Lighter(d.ink, 0.12f), d.ink, 0, 36));
  // Later fills paint over earlier ones: the accent line spans y 36 to 39 from the column's edge
  // at 112, and the translucent white page below it lets the paper gradient show through.
  c.Fill(RoundRectField(112, 36, w + 10, 39, 0), VerticalGradient(d.accent, Lighter(d.accent, 0.5f), 36, 39));
  c.Fill(RoundRectField(112, 39, w, h, 0), Solid(WithAlpha(kWhite, 0.55f)));
  return b;
}

// The Specify-DNS dialog: the tool windows' title band across a small light page.
Bitmap DnsBackground(const SkinDescription& d) {
  // The band here is 38 pixels tall, not the tool background's 36, so its accent line runs from 38
  // to 41.
  constexpr int kWidth = 481, kHeight = 121, kBand = 38;
  Bitmap b(kWidth, kHeight);
  Canvas c(b);
  const float w = kWidth, h = kHeight;
  c.Fill(RoundRectField(-10, -10, w + 10, h + 10, 0), VerticalGradient(d.paper, Lighter(d.paper_shade, 0.4f), 0, h));
  c.Fill(RoundRectField(-10, -10, w + 10, kBand, 0), VerticalGradient(Lighter(d.ink, 0.12f), d.ink, 0, kBand));
  c.Fill(RoundRectField(-10, kBand, w + 10, kBand + 3, 0),
         VerticalGradient(d.accent, Lighter(d.accent, 0.5f), kBand, kBand + 3));
  return b;
}

Bitmap SideButton(const SkinDescription& d, bool lit) {
  // Side buttons are 96 × 32 whatever the description says.
  struct {
    int w, h;
  } const size{96, 32};
  Bitmap b(size.w, size.h);
  Canvas c(b);
  const auto tile = RoundRectField(0.5f, 0.5f, size.w - 0.5f, size.h - 0.5f, 7);
  if (lit) {
    c.Fill(tile, VerticalGradient(Lighter(d.accent, 0.12f), Darker(d.accent, 0.2f), 0, size.h));
    c.Fill(RoundRectField(2, 2, size.w - 2, size.h * 0.45f, 6), Solid(WithAlpha(kWhite, 0.12f)));
    // A 3.5-pixel white tab at the left edge marks the lit button.
    c.Fill(RoundRectField(0.5f, 6, 4, size.h - 6, 1.5f), Solid(kWhite));
  } else {
    c.Fill(tile, VerticalGradient(Lighter(d.ink_light, 0.05f), d.ink_light, 0, size.h));
    c.Fill(Outline(tile, 1), Solid(WithAlpha(kWhite, 0.10f)));
  }
  return b;
}

// The buttons on the Internet and Email Tools' panels: a light plate that a dark caption stands on,
// tinted with the accent when lit.
Bitmap PanelPlate(const SkinDescription& d, int width, int height, bool lit) {
  Bitmap b(width, height);
  Canvas c(b);
  const float w = static_cast<float>(width), h = static_cast<float>(height);
  const auto plate = RoundRectField(0.5f, 0.5f, w - 0.5f, h - 0.5f, 6);
  if (lit) {
    c.Fill(plate, VerticalGradient(Lighter(d.accent, 0.62f), Lighter(d.accent, 0.48f), 0, h));
    c.Fill(Outline(plate, 1.2f), Solid(WithAlpha(d.accent, 0.85f)));
  } else {
    c.Fill(plate, VerticalGradient(kWhite, d.paper_shade, 0, h));
    c.Fill(Outline(plate, 1), Solid(WithAlpha(d.ink, 0.28f)));
  }
  return b;
}

Bitmap ToolTile(const SkinDescription& d, SkinIcon icon, bool lit) {
  // Tiles are 104 × 46 plates with an 18-pixel icon centred across (52 - 9) and 2 pixels from the
  // top.
  Bitmap b = PanelPlate(d, 104, 46, lit);
  Canvas c(b);
  DrawIcon(c, icon, 52 - 9, 2, 18, lit ? Darker(d.accent, 0.15f) : d.ink_light);
  return b;
}

Bitmap AccountStrip(const SkinDescription& d) {
  Bitmap b(kToolWindowWidth, kAccountStripHeight);
  Canvas c(b);
  c.Fill(RoundRectField(-10, 0, kToolWindowWidth + 10, kAccountStripHeight, 0),
         VerticalGradient(d.paper_shade, Darker(d.paper_shade, 0.05f), 0, kAccountStripHeight));
  // A one-pixel divider on row 0 in ink at 25% alpha.
  c.Fill(RoundRectField(-10, 0, kToolWindowWidth + 10, 1, 0), Solid(WithAlpha(d.ink, 0.25f)));
  return b;
}

Bitmap Chevron(const SkinDescription& d, bool down, bool lit) {
  Bitmap b(28, 28);
  Canvas c(b);
  if (lit)
    c.Fill(CircleField(14, 14, 12.5f), VerticalGradient(Lighter(d.accent, 0.1f), Darker(d.accent, 0.2f), 1, 27));
  else
    c.Fill(Outline(CircleField(14, 14, 12), 1.3f), Solid(WithAlpha(d.ink, 0.45f)));
  const Rgba ink = lit ? kWhite : d.ink;
  // dir flips the V: pointing down, its tip is at y 17; pointing up, at y 11.
  const float dir = down ? 1.0f : -1.0f;
  c.Stroke({{8.5f, 14 - 3 * dir}, {14, 14 + 3 * dir}, {19.5f, 14 - 3 * dir}}, 2.4f, Solid(ink));
  return b;
}

}  // namespace

// Only the launcher buttons are set here; each name is also the key of its resting picture, and
// adding ".hover" gives the key of the lit one.
SkinDescription KestrixSkin() {
  SkinDescription d;
  d.launcher_buttons = {
      {"launcher.connection", 63, 75, RgbaOf(20, 150, 160), SkinIcon::kSignal},
      {"launcher.account", 45, 75, RgbaOf(124, 82, 214), SkinIcon::kPerson},
      {"launcher.itools", 65, 75, RgbaOf(48, 104, 224), SkinIcon::kEnvelope},
      {"launcher.utilities", 63, 75, RgbaOf(232, 136, 24), SkinIcon::kBolt},
  };
  return d;
}

// The names are the keys that windows ask Find for; a name assigned twice keeps its last painter.
Skin::Skin(const SkinDescription& d) {
  // Pictures are drawn the first time a window shows them: the launcher needs a handful at start,
  // the tool windows' pictures wait until a tool window opens.
  painters_["launcher.background"] = [d] { return LauncherBackground(d); };
  for (const SkinButton& button : d.launcher_buttons) {
    // button is captured by value too, so each painter keeps its own size, colour and icon after
    // the loop variable is gone.
    painters_[button.name] = [d, button] { return LauncherButton(d, button, false); };
    painters_[button.name + ".hover"] = [d, button] { return LauncherButton(d, button, true); };
  }
  painters_["launcher.close"] = [d] { return CloseButton(d, false, false); };
  painters_["launcher.close.hover"] = [d] { return CloseButton(d, true, false); };
  painters_["launcher.logo"] = [d] { return Logo(d); };
  painters_["tool.background"] = [d] { return ToolBackground(d); };
  painters_["tool.close"] = [d] { return CloseButton(d, false, true); };
  painters_["tool.close.hover"] = [d] { return CloseButton(d, true, true); };
  painters_[kDnsBackground] = [d] { return DnsBackground(d); };
  painters_["tool.side"] = [d] { return SideButton(d, false); };
  painters_["tool.side.hover"] = [d] { return SideButton(d, true); };
  painters_["account.strip"] = [d] { return AccountStrip(d); };
  painters_["account.more"] = [d] { return Chevron(d, true, false); };
  painters_["account.more.hover"] = [d] { return Chevron(d, true, true); };
  painters_["account.less"] = [d] { return Chevron(d, false, false); };
  painters_["account.less.hover"] = [d] { return Chevron(d, false, true); };
  painters_["itools.button"] = [d] { return PanelPlate(d, 100, 26, false); };
  painters_["itools.button.hover"] = [d] { return PanelPlate(d, 100, 26, true); };
  painters_["itools.wide"] = [d] { return PanelPlate(d, 126, 26, false); };
  painters_["itools.wide.hover"] = [d] { return PanelPlate(d, 126, 26, true); };
  // Each pair names a tile and its icon; the ".hover" key is built through std::string because
  // `name` is a character pointer.
  for (const auto& [name, icon] :
       {std::pair{"itools.test", SkinIcon::kEnvelope}, std::pair{"itools.add", SkinIcon::kPerson},
        std::pair{"itools.cleaner", SkinIcon::kBin}}) {
    // icon = icon copies the structured binding, which a lambda cannot capture directly before
    // C++20.
    painters_[name] = [d, icon = icon] { return ToolTile(d, icon, false); };
    painters_[std::string(name) + ".hover"] = [d, icon = icon] { return ToolTile(d, icon, true); };
  }
}

// Returns a pointer into pictures_, which stays valid while the Skin lives because std::map
// insertion never moves existing elements; an unknown name gives null.
const Bitmap* Skin::Find(const std::string& name) const {
  if (const auto drawn = pictures_.find(name); drawn != pictures_.end()) return &drawn->second;
  const auto painter = painters_.find(name);
  if (painter == painters_.end()) return nullptr;
  // A painter runs only here, on the first miss for its name, and the result is stored under that
  // name.
  return &pictures_.emplace(name, painter->second()).first->second;
}

const std::map<std::string, Bitmap>& Skin::All() const {
  // Goes through Find for every painter, so the returned map holds every picture and no later Find
  // needs to paint.
  for (const auto& [name, painter] : painters_) Find(name);
  return pictures_;
}

}  // namespace kx
