#pragma once
// GDI side of the HTML view: fonts, text measurement and painting of a display list. The HTML
// view control lays its page out with GdiTextMeasurer (so the layout uses the widths GDI will
// draw) and paints with PaintDisplayList in WM_PAINT.

#include <windows.h>

#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "ui/forms/html/display_list.h"
#include "ui/forms/html/text_measure.h"

namespace kx::html {

struct GdiObjectDeleter {
  void operator()(HGDIOBJ object) const {
    if (object) DeleteObject(object);
  }
};
using UniqueFont = std::unique_ptr<std::remove_pointer_t<HFONT>, GdiObjectDeleter>;

// The fonts of one typeface, made on first use and kept (creating a GDI font is slow).
// Text is drawn anti-aliased. When the system lacks the face asked for, Tahoma (present on
// every system the program runs on) stands in, rather than whatever the font mapper picks.
class GdiFontCache {
 public:
  explicit GdiFontCache(const std::string& face = "Arial");
  GdiFontCache(const GdiFontCache&) = delete;
  GdiFontCache& operator=(const GdiFontCache&) = delete;

  HFONT Get(const FontKey& font);
  const std::string& face() const { return face_; }

 private:
  struct Entry {
    FontKey key;
    UniqueFont font;
  };
  std::string face_;
  std::vector<Entry> fonts_;
};

// Widths and line metrics as GDI draws them, measured in a memory device context. Widths of
// words are remembered: a log repeats the same words on every row and is laid out afresh each
// time a row is added.
class GdiTextMeasurer final : public TextMeasurer {
 public:
  explicit GdiTextMeasurer(GdiFontCache& fonts);
  ~GdiTextMeasurer() override;
  GdiTextMeasurer(const GdiTextMeasurer&) = delete;
  GdiTextMeasurer& operator=(const GdiTextMeasurer&) = delete;

  int Width(std::string_view text, const FontKey& font) const override;
  FontMetrics Metrics(const FontKey& font) const override;

 private:
  void Select(const FontKey& font) const;

  GdiFontCache& fonts_;
  HDC dc_;
  HGDIOBJ original_font_;
  mutable FontKey selected_{};
  mutable bool any_selected_ = false;
  mutable std::unordered_map<std::string, int> widths_;  // key: size, bold, text
  mutable std::vector<std::pair<FontKey, FontMetrics>> metrics_;
};

// Paints the display list into the view rectangle of dc, the page scrolled so that page row
// scroll_y is at the view's top. Only items that show are drawn; the view is filled with the
// page's background first.
void PaintDisplayList(HDC dc, const RECT& view, const DisplayList& list, int scroll_y, GdiFontCache& fonts);

// The same through an off-screen bitmap, so that a repaint does not flicker.
void PaintDisplayListBuffered(HDC dc, const RECT& view, const DisplayList& list, int scroll_y, GdiFontCache& fonts);

}  // namespace kx::html
