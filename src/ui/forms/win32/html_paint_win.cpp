/*
 * Turns a laid-out HTML page into GDI calls. GdiFontCache hands out one font per FontKey in the
 * cache's face. GdiTextMeasurer selects those fonts into its own memory DC to report widths and
 * ascent and descent to the layout. PaintDisplayList selects the same fonts to draw, so each run
 * gets the width the layout gave it. DrawRun places every character at its measured advance, and
 * PaintDisplayListBuffered paints into a memory bitmap and copies it to the screen in one BitBlt.
 */
#include "ui/forms/win32/html_paint_win.h"

#include <algorithm>

namespace kx::html {
namespace {

COLORREF ToColorRef(const Color& c) {
  return RGB(c.r, c.g, c.b);
}

void FillSolid(HDC dc, const RECT& rect, const Color& color) {
  // The DC_BRUSH stock brush takes its colour from SetDCBrushColor, so fills create and delete no
  // brushes.
  SetDCBrushColor(dc, ToColorRef(color));
  FillRect(dc, &rect, static_cast<HBRUSH>(GetStockObject(DC_BRUSH)));
}

// A 3-D edge: top and left in one colour, bottom and right in the other.
void PaintFrame(HDC dc, const RECT& r, int width, const Color& top_left, const Color& bottom_right) {
  // Clamps the edge to half the smaller side plus one. A 10×6 box asked for width 8 gets min(8,
  // 6/2 + 1) = 4, so opposite edges meet and do not spill outside the box.
  width = std::min<int>(width, std::min<LONG>(r.right - r.left, r.bottom - r.top) / 2 + 1);
  FillSolid(dc, {r.left, r.top, r.right, r.top + width}, top_left);
  FillSolid(dc, {r.left, r.top, r.left + width, r.bottom}, top_left);
  FillSolid(dc, {r.left, r.bottom - width, r.right, r.bottom}, bottom_right);
  // The right strip starts below the top strip, so the top-right corner keeps the top-left colour.
  // The bottom strip overpaints the bottom-left corner.
  FillSolid(dc, {r.right - width, r.top + width, r.right, r.bottom}, bottom_right);
}

// Draws a run with each character at the advance GetTextExtentExPoint reports, the measure the
// layout used. Plain TextOut may space glyphs differently from what the extent functions report
// (Wine does at small sizes), and the runs after it would then overlap it.
void DrawRun(HDC dc, int x, int baseline, const std::string& text, std::vector<int>& advances) {
  // Text past 8192 characters is not drawn.
  const int count = static_cast<int>(std::min<std::size_t>(text.size(), 8192));
  if (count == 0) return;
  advances.resize(static_cast<std::size_t>(count));
  SIZE size{};
  // The advances array receives cumulative extents, one for each prefix. If the call fails, the
  // run falls back to plain TextOut.
  if (!GetTextExtentExPointA(dc, text.data(), count, 0, nullptr, advances.data(), &size)) {
    TextOutA(dc, x, baseline, text.data(), count);
    return;
  }
  // Converts cumulative extents to per-character widths by walking from the end, so each entry is
  // read before it is changed: [7, 14, 20] becomes [7, 7, 6].
  for (int i = count - 1; i > 0; --i)
    advances[static_cast<std::size_t>(i)] -= advances[static_cast<std::size_t>(i - 1)];
  ExtTextOutA(dc, x, baseline, 0, nullptr, text.data(), static_cast<UINT>(count), advances.data());
}

struct DeleteDc {
  void operator()(HDC dc) const {
    if (dc) DeleteDC(dc);
  }
};

// Returning 0 stops the enumeration at the first face that matches.
int CALLBACK NoteFaceFound(const LOGFONTA*, const TEXTMETRICA*, DWORD, LPARAM found) {
  *reinterpret_cast<bool*>(found) = true;
  return 0;  // one is enough
}

bool FaceInstalled(const std::string& face) {
  // LF_FACESIZE counts the terminating null. The zero-initialised LOGFONT supplies that null,
  // because copy writes none.
  if (face.empty() || face.size() >= LF_FACESIZE) return false;
  HDC screen = GetDC(nullptr);
  if (!screen) return false;
  LOGFONTA wanted{};
  wanted.lfCharSet = DEFAULT_CHARSET;
  face.copy(wanted.lfFaceName, face.size());
  bool found = false;
  EnumFontFamiliesExA(screen, &wanted, &NoteFaceFound, reinterpret_cast<LPARAM>(&found), 0);
  ReleaseDC(nullptr, screen);
  return found;
}

}  // namespace

GdiFontCache::GdiFontCache(const std::string& face) : face_(FaceInstalled(face) ? face : "Tahoma") {}

HFONT GdiFontCache::Get(const FontKey& font) {
  // A linear search by FontKey: an equal key always gets the handle created the first time.
  for (const auto& entry : fonts_) {
    if (entry.key == font) return entry.font.get();
  }
  // A negative height asks for the character height in pixels: the size a page means.
  HFONT created = CreateFontA(-std::max(font.size_px, 1), 0, 0, 0, font.bold ? FW_BOLD : FW_NORMAL, FALSE, FALSE, FALSE,
                              ANSI_CHARSET, OUT_TT_PRECIS, CLIP_DEFAULT_PRECIS, ANTIALIASED_QUALITY,
                              DEFAULT_PITCH | FF_SWISS, face_.c_str());
  // When creation fails, the stock font is stored with a null owner, so the cache never deletes
  // it. Later calls for that key return the stock font without trying again.
  if (!created) created = static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT));  // a stock font is not deleted
  const bool owned = created != GetStockObject(DEFAULT_GUI_FONT);
  fonts_.push_back({font, UniqueFont(owned ? created : nullptr)});
  return created;
}

GdiTextMeasurer::GdiTextMeasurer(GdiFontCache& fonts) : fonts_(fonts), dc_(CreateCompatibleDC(nullptr)) {
  // Keeps the DC's first font so the destructor can select it back before deleting the DC.
  original_font_ = dc_ ? GetCurrentObject(dc_, OBJ_FONT) : nullptr;
}

GdiTextMeasurer::~GdiTextMeasurer() {
  if (!dc_) return;
  SelectObject(dc_, original_font_);  // the cache still owns the fonts
  DeleteDC(dc_);
}

void GdiTextMeasurer::Select(const FontKey& font) const {
  // Skips SelectObject when this font is already in the DC. The fields are mutable because Width
  // and Metrics are const.
  if (any_selected_ && selected_ == font) return;
  SelectObject(dc_, fonts_.Get(font));
  selected_ = font;
  any_selected_ = true;
}

int GdiTextMeasurer::Width(std::string_view text, const FontKey& font) const {
  if (text.empty() || !dc_) return 0;
  std::string key;
  key.reserve(text.size() + 8);
  // For example, size 12, not bold, "word" gives the key "12nword". The face is not part of the
  // key because one measurer uses one font cache.
  key += std::to_string(font.size_px);
  key += font.bold ? 'b' : 'n';
  key += text;
  if (const auto it = widths_.find(key); it != widths_.end()) return it->second;
  Select(font);
  SIZE size{};
  // One call measures at most a few thousand characters on old systems; measure in pieces.
  int width = 0;
  constexpr std::size_t kPiece = 4096;
  for (std::size_t at = 0; at < text.size(); at += kPiece) {
    const std::size_t count = std::min(kPiece, text.size() - at);
    // A piece that fails to measure adds nothing to the sum.
    if (GetTextExtentPoint32A(dc_, text.data() + at, static_cast<int>(count), &size)) width += size.cx;
  }
  // Bounded: a long-lived view must not grow without end on ever new words.
  if (widths_.size() > 50000) widths_.clear();
  widths_.emplace(std::move(key), width);
  return width;
}

FontMetrics GdiTextMeasurer::Metrics(const FontKey& font) const {
  for (const auto& [key, metrics] : metrics_) {
    if (key == font) return metrics;
  }
  // Used when there is no DC or GetTextMetrics fails: a 16 px font gets ascent 16 and descent 4.
  // This fallback is cached like real metrics.
  FontMetrics metrics{font.size_px, font.size_px / 4};
  if (dc_) {
    Select(font);
    TEXTMETRICA tm{};
    if (GetTextMetricsA(dc_, &tm)) metrics = {tm.tmAscent, tm.tmDescent};
  }
  metrics_.emplace_back(font, metrics);
  return metrics;
}

void PaintDisplayList(HDC dc, const RECT& view, const DisplayList& list, int scroll_y, GdiFontCache& fonts) {
  FillSolid(dc, view, list.background);
  // RestoreDC later undoes the clip, background mode, alignment, font and text colour that the
  // loop changes.
  const int saved = SaveDC(dc);
  IntersectClipRect(dc, view.left, view.top, view.right, view.bottom);
  SetBkMode(dc, TRANSPARENT);
  // With TA_BASELINE, the y passed to text output is the item's baseline, not the top of its cell.
  SetTextAlign(dc, TA_LEFT | TA_BASELINE | TA_NOUPDATECP);
  const int dx = view.left;
  // Maps page rows to device rows so that page row scroll_y lands on view.top. With view.top 0 and
  // scroll_y 200, an item at y 250 is drawn at 50.
  const int dy = view.top - scroll_y;
  const int view_height = view.bottom - view.top;
  // One advances buffer serves every run, so it is not reallocated for each item.
  std::vector<int> advances;
  for (const DisplayItem& item : list.items) {
    const Rect& r = item.rect;
    // Skips items lying wholly above or wholly below the visible band of rows.
    if (r.bottom() < scroll_y || r.y > scroll_y + view_height) continue;
    const RECT box{r.x + dx, r.y + dy, r.right() + dx, r.bottom() + dy};
    switch (item.kind) {
      case ItemKind::kFill: FillSolid(dc, box, item.color); break;
      case ItemKind::kFrame: PaintFrame(dc, box, item.line_width, item.color, item.shadow); break;
      case ItemKind::kText:
        SelectObject(dc, fonts.Get(item.font));
        SetTextColor(dc, ToColorRef(item.color));
        DrawRun(dc, box.left, item.baseline + dy, item.text, advances);
        break;
    }
  }
  RestoreDC(dc, saved);
}

void PaintDisplayListBuffered(HDC dc, const RECT& view, const DisplayList& list, int scroll_y, GdiFontCache& fonts) {
  const int width = view.right - view.left;
  const int height = view.bottom - view.top;
  if (width <= 0 || height <= 0) return;
  std::unique_ptr<std::remove_pointer_t<HDC>, DeleteDc> memory(CreateCompatibleDC(dc));
  std::unique_ptr<std::remove_pointer_t<HBITMAP>, GdiObjectDeleter> bitmap(CreateCompatibleBitmap(dc, width, height));
  // If the memory DC or bitmap cannot be made, the list is painted straight onto the target with
  // no buffer.
  if (!memory || !bitmap) {
    PaintDisplayList(dc, view, list, scroll_y, fonts);
    return;
  }
  const HGDIOBJ original = SelectObject(memory.get(), bitmap.get());
  // Paints at the bitmap's origin; BitBlt then puts it at the view's offset.
  PaintDisplayList(memory.get(), RECT{0, 0, width, height}, list, scroll_y, fonts);
  BitBlt(dc, view.left, view.top, width, height, memory.get(), 0, 0, SRCCOPY);
  // Selecting the original back frees the bitmap from the DC, so both deleters can run.
  SelectObject(memory.get(), original);
}

}  // namespace kx::html
