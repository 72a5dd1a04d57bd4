// The skin: every picture the windows name exists at its control's size, and each hover picture
// reads clearly as the lit form of its resting picture. The pictures are also written to the
// build tree (skin/*.pam) for a person to look at.

#include "ui/chrome/skin/skin.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>

namespace kx {
namespace {

struct Stats {
  double luminance = 0;  // mean over covered pixels, 0..255
  double coverage = 0;   // share of pixels with any alpha
};

Stats Measure(const Bitmap& b) {
  Stats s;
  double weight = 0;
  for (std::uint32_t p : b.pixels) {
    const double a = ((p >> 24) & 0xFF) / 255.0;
    if (a == 0) continue;
    // Premultiplied: divide the alpha out before weighing.
    const double r = ((p >> 16) & 0xFF) / a, g = ((p >> 8) & 0xFF) / a, bl = (p & 0xFF) / a;
    s.luminance += (0.2126 * r + 0.7152 * g + 0.0722 * bl) * a;
    weight += a;
    s.coverage += 1;
  }
  s.luminance /= std::max(weight, 1.0);
  s.coverage /= static_cast<double>(b.pixels.size());
  return s;
}

void WritePam(const std::filesystem::path& path, const Bitmap& b) {
  std::ofstream out(path, std::ios::binary);
  out << "P7\nWIDTH " << b.width << "\nHEIGHT " << b.height << "\nDEPTH 4\nMAXVAL 255\nTUPLTYPE RGB_ALPHA\nENDHDR\n";
  for (std::uint32_t p : b.pixels) {
    const int a = (p >> 24) & 0xFF;
    auto straight = [a](int v) { return static_cast<char>(a == 0 ? 0 : std::min(255, v * 255 / a)); };
    const char px[4] = {straight((p >> 16) & 0xFF), straight((p >> 8) & 0xFF), straight(p & 0xFF),
                        static_cast<char>(a)};
    out.write(px, 4);
  }
}

TEST(Skin, EveryPictureHasItsControlsSize) {
  const Skin skin(KestrixSkin());
  struct Expect {
    const char* name;
    int w, h;
  } expected[] = {{"launcher.background", 481, 121},
                  {"launcher.connection", 63, 75},
                  {"launcher.account", 45, 75},
                  {"launcher.itools", 65, 75},
                  {"launcher.utilities", 63, 75},
                  {"launcher.close", 24, 24},
                  {"launcher.logo", 102, 39},
                  {"tool.background", 451, 381},
                  {"tool.close", 24, 24},
                  {"tool.side", 96, 32},
                  {"account.strip", 451, 38},
                  {"account.more", 28, 28},
                  {"itools.button", 100, 26},
                  {"itools.wide", 126, 26},
                  {"itools.test", 104, 46},
                  {"itools.add", 104, 46},
                  {"itools.cleaner", 104, 46}};
  for (const auto& e : expected) {
    const Bitmap* b = skin.Find(e.name);
    ASSERT_NE(b, nullptr) << e.name;
    EXPECT_EQ(b->width, e.w) << e.name;
    EXPECT_EQ(b->height, e.h) << e.name;
  }
  EXPECT_EQ(skin.Find("no.such.picture"), nullptr);
  const Stats background = Measure(*skin.Find("launcher.background"));
  EXPECT_EQ(background.coverage, 1.0);  // opaque: the window shows nothing through it
  EXPECT_EQ(Measure(*skin.Find("tool.background")).coverage, 1.0);
}

TEST(Skin, HoverPicturesStandOutFromTheirRestingPictures) {
  const Skin skin(KestrixSkin());
  for (const auto& [name, picture] : skin.All()) {
    const auto hover = skin.Find(name + ".hover");
    if (hover == nullptr) continue;
    ASSERT_EQ(hover->width, picture.width) << name;
    ASSERT_EQ(hover->height, picture.height) << name;
    const Stats resting = Measure(picture), lit = Measure(*hover);
    // The lit pictures are filled with colour: a large change of brightness either way.
    EXPECT_GT(std::fabs(resting.luminance - lit.luminance), 40.0) << name;
  }
}

TEST(Skin, PicturesAreWrittenForALook) {
  const Skin skin(KestrixSkin());
  const std::filesystem::path folder = std::filesystem::current_path() / "skin";
  std::filesystem::create_directories(folder);
  for (const auto& [name, picture] : skin.All()) WritePam(folder / (name + ".pam"), picture);
  EXPECT_TRUE(std::filesystem::exists(folder / "launcher.background.pam"));
}

}  // namespace
}  // namespace kx
