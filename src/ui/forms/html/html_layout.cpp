/*
 * Turns a parsed page into a display list of positioned text runs, fills and frames. PageLayout
 * walks the node tree from the root in one pass. It flows text into lines that wrap at blanks and
 * places blocks and tables below the current line. Tables are visited twice: first their cells are
 * measured for column widths, then each cell's content is placed and its row stretched. Element
 * attributes are parsed once and cached per node through slot_, and table_level_ gives each table
 * nesting level its own working set; backgrounds are reserved ahead of the content they lie under
 * and sized afterwards.
 */
#include "ui/forms/html/html_layout.h"

#include <algorithm>
#include <cstdint>
#include <memory>
#include <vector>

#include "ui/forms/html/html_style.h"
#include "ui/forms/html/html_text.h"
#include "ui/forms/html/page_position.h"
#include "ui/forms/html/table_columns.h"

namespace kx::html {
namespace {

// Cells that would start at this column or later are dropped, and spans are cut to end here, so
// column plus span never exceeds 256.
constexpr int kMaxColumns = 256;
// Bounds the recursion; the parser already keeps real nesting far below it.
constexpr int kMaxDepth = 200;
// CSS font-size values are clamped to 1..kMaxFontPx pixels.
constexpr int kMaxFontPx = 400;
// Marks a background that was not reserved because no color was given; SetFill then does nothing
// with it.
constexpr std::size_t kNoIndex = SIZE_MAX;

// The table frame uses light on its top and left and dark on its bottom and right; cell frames
// swap the two.
constexpr Color kFrameLight{255, 255, 255};
constexpr Color kFrameDark{128, 128, 128};

// The inherited text style, handed from an element to its content and copied into each line piece.
struct Style {
  FontKey font;
  Color color = kBlack;
};

// What an element changes in the style of its content.
struct StyleChange {
  int size_px = 0;        // 0: unchanged
  signed char bold = -1;  // -1: unchanged
  bool has_color = false;
  Color color;

  // Overrides only what the element set, so nested elements stack: a b inside a font with a color
  // keeps the color and adds bold.
  Style Applied(Style style) const {
    if (size_px > 0) style.font.size_px = size_px;
    if (bold >= 0) style.font.bold = bold != 0;
    if (has_color) style.color = color;
    return style;
  }
};

enum class Align { kLeft, kCenter, kRight };
enum class VAlign { kTop, kMiddle, kBottom };

struct Intrinsic {
  int min = 0;  // the narrowest it can be without overflowing (its widest word)
  int max = 0;  // as wide as it wants to be (its longest line)
};

// Where inline content goes: the column's left edge and width, the top of the next line, and
// whether lines align or may wrap. Each cell gets its own Flow, while blocks change align in place
// and restore it.
struct Flow {
  int left = 0;
  int width = 0;
  int y = 0;
  Align align = Align::kLeft;
  bool nowrap = false;
};

struct TableAttributes {
  int border = 0;
  int spacing = 2;
  int padding = 1;
  std::optional<Length> width;
  int height = 0;
  std::optional<Color> background;
  // Cells get a one-pixel frame whenever the table has any border, whatever its width.
  int cell_border() const { return border > 0 ? 1 : 0; }
};

struct CellAttributes {
  int span = 1;
  bool nowrap = false;
  std::optional<Length> width;
  int height = 0;
  std::optional<Color> background;
  Align align = Align::kLeft;
  VAlign valign = VAlign::kMiddle;
};

// Clamps the number LeadingInt reads to [low, high]; an absent attribute, or one with no number,
// gives fallback. Example: 20000 with high 10000 gives 10000.
int ClampedInt(std::optional<std::string_view> text, int fallback, int low, int high) {
  if (!text) return fallback;
  const auto value = LeadingInt(*text);
  return value ? std::clamp(*value, low, high) : fallback;
}

// "middle" counts as center; any other word yields nullopt so the caller keeps the alignment it
// had.
std::optional<Align> AlignFrom(std::optional<std::string_view> text) {
  if (!text) return std::nullopt;
  const std::string_view t = Trim(*text);
  if (EqualsIgnoreCase(t, "center") || EqualsIgnoreCase(t, "middle")) return Align::kCenter;
  if (EqualsIgnoreCase(t, "right")) return Align::kRight;
  if (EqualsIgnoreCase(t, "left")) return Align::kLeft;
  return std::nullopt;
}

// Only these tags end the line before and after them; every other element besides text, br and
// table is handled inline.
bool IsBlock(Tag tag) {
  return tag == Tag::kCenter || tag == Tag::kDiv || tag == Tag::kP;
}

// Holds the state of a single layout. slot_ starts at -1 for every node, and each attribute cache
// fills on first use.
class PageLayout {
 public:
  PageLayout(const Document& document, const TextMeasurer& measurer, DisplayList& out)
      : doc_(document), measurer_(measurer), out_(out), slot_(document.NodeCount(), -1) {}

  // Sets the page background and margins (10 left and right, 15 top and bottom when absent), flows
  // the root's content, then derives the page height.
  void Run(const LayoutOptions& options) {
    const int root = Document::kRoot;
    out_.background = ParseColor(doc_.Attribute(root, Attr::kBgcolor).value_or("")).value_or(kWhite);
    out_.width = options.width;
    out_.face = options.face;
    const int left = ClampedInt(doc_.Attribute(root, Attr::kLeftmargin), 10, 0, 10000);
    const int right = ClampedInt(doc_.Attribute(root, Attr::kRightmargin), 10, 0, 10000);
    const int top = ClampedInt(doc_.Attribute(root, Attr::kTopmargin), 15, 0, 10000);
    const int bottom = ClampedInt(doc_.Attribute(root, Attr::kBottommargin), 15, 0, 10000);
    out_.items.reserve(doc_.NodeCount() / 4);  // about one item per four nodes on a log page
    // At least 1 wide even when the margins exceed the page width; with width 800 and default
    // margins the flow is 780 wide.
    Flow flow{left, std::max(1, options.width - left - right), top};
    FlowChildren(root, BaseStyle(), flow, 0);
    // Emits the last line, which no block or break has ended.
    FinishLine(flow);
    // Past kMaxPageY the end of the page is stacked at the bottom: the page still holds it all.
    int lowest = flow.y;
    for (const DisplayItem& item : out_.items) lowest = std::max(lowest, item.rect.bottom());
    out_.height = lowest + bottom;
  }

 private:
  // 16 px, regular, black: used at the root and at the start of every table cell, so cells inherit
  // no style from around the table.
  static Style BaseStyle() { return Style{FontKey{16, false}, kBlack}; }

  // ---- what elements say, read once: every cell and table is visited twice (for the column
  // widths, then to place it), and reading attribute text is the slow part of that.

  struct CellData {
    CellAttributes attrs;
    Intrinsic content;
    bool content_known = false;
  };

  struct TableData {
    TableAttributes attrs;
    Intrinsic intrinsic;
    bool intrinsic_known = false;
  };

  // A node has a single slot; which vector it indexes depends on whether ChangeOf, CellSlot or
  // TableSlot set it.
  std::size_t Slot(int node) const { return static_cast<std::size_t>(slot_[static_cast<std::size_t>(node)]); }
  bool HasSlot(int node) const { return slot_[static_cast<std::size_t>(node)] >= 0; }
  void SetSlot(int node, std::size_t index) { slot_[static_cast<std::size_t>(node)] = static_cast<int>(index); }

  // Reads the style change on first use. It returns a copy, which stays valid when changes_ grows.
  StyleChange ChangeOf(int element) {
    if (!HasSlot(element)) {
      SetSlot(element, changes_.size());
      changes_.push_back(ReadStyleChange(element));
    }
    return changes_[Slot(element)];
  }

  // Returns an index rather than a reference because measuring a cell can add cells and reallocate
  // cells_.
  std::size_t CellSlot(int cell) {
    if (!HasSlot(cell)) {
      SetSlot(cell, cells_.size());
      cells_.push_back({ReadCellAttributes(cell)});
    }
    return Slot(cell);
  }

  std::size_t TableSlot(int table) {
    if (!HasSlot(table)) {
      SetSlot(table, tables_.size());
      tables_.push_back({ReadTableAttributes(table)});
    }
    return Slot(table);
  }

  // Tag styles are read first and the style attribute overrides them, so <b
  // style="font-weight:normal"> is not bold. Any font-weight other than "bold", "700" included,
  // clears bold.
  StyleChange ReadStyleChange(int element) const {
    StyleChange change;
    switch (doc_.node(element).tag) {
      case Tag::kFont:
        if (const auto size = doc_.Attribute(element, Attr::kSize)) change.size_px = FontSizeToPx(*size, 0);
        if (const auto color = doc_.Attribute(element, Attr::kColor)) {
          if (const auto parsed = ParseColor(*color)) {
            change.has_color = true;
            change.color = *parsed;
          }
        }
        break;
      case Tag::kB:
      case Tag::kStrong: change.bold = 1; break;
      default: break;
    }
    if (const auto css = doc_.Attribute(element, Attr::kStyle)) {
      if (const auto size = StyleValue(*css, "font-size")) {
        if (const auto px = CssLengthPx(*size)) change.size_px = std::clamp(*px, 1, kMaxFontPx);
      }
      if (const auto color = StyleValue(*css, "color")) {
        if (const auto parsed = ParseColor(*color)) {
          change.has_color = true;
          change.color = *parsed;
        }
      }
      if (const auto weight = StyleValue(*css, "font-weight")) change.bold = EqualsIgnoreCase(*weight, "bold") ? 1 : 0;
    }
    return change;
  }

  TableAttributes ReadTableAttributes(int table) const {
    TableAttributes a;
    if (const auto border = doc_.Attribute(table, Attr::kBorder)) {
      // A bare border attribute means 1. A number is clamped to 0..100, and a value with no number
      // also gives 1.
      a.border = Trim(*border).empty() ? 1 : ClampedInt(border, 1, 0, 100);
    }
    a.spacing = ClampedInt(doc_.Attribute(table, Attr::kCellspacing), 2, 0, 1000);
    a.padding = ClampedInt(doc_.Attribute(table, Attr::kCellpadding), 1, 0, 1000);
    if (const auto width = doc_.Attribute(table, Attr::kWidth)) a.width = ParseLength(*width);
    // Percent widths are capped at 1000 and pixel widths at kGreedyWidth, which bounds the sums
    // and products made from them later.
    if (a.width) a.width->value = std::min(a.width->value, a.width->percent ? 1000 : kGreedyWidth);
    a.height = ClampedInt(doc_.Attribute(table, Attr::kHeight), 0, 0, kGreedyWidth);
    if (const auto color = doc_.Attribute(table, Attr::kBgcolor)) a.background = ParseColor(*color);
    return a;
  }

  CellAttributes ReadCellAttributes(int cell) const {
    CellAttributes a;
    a.span = ClampedInt(doc_.Attribute(cell, Attr::kColspan), 1, 1, kMaxColumns);
    a.nowrap = doc_.HasAttribute(cell, Attr::kNowrap);
    if (const auto width = doc_.Attribute(cell, Attr::kWidth)) a.width = ParseLength(*width);
    // A cell's percentage is capped at 100, unlike a table's.
    if (a.width) a.width->value = std::min(a.width->value, a.width->percent ? 100 : kGreedyWidth);
    a.height = ClampedInt(doc_.Attribute(cell, Attr::kHeight), 0, 0, kGreedyWidth);
    if (const auto color = doc_.Attribute(cell, Attr::kBgcolor)) a.background = ParseColor(*color);
    a.align = AlignFrom(doc_.Attribute(cell, Attr::kAlign)).value_or(Align::kLeft);
    // "top" and "baseline" both map to top and "bottom" to bottom; anything else keeps the default
    // middle.
    if (const auto valign = doc_.Attribute(cell, Attr::kValign)) {
      const std::string_view v = Trim(*valign);
      if (EqualsIgnoreCase(v, "top") || EqualsIgnoreCase(v, "baseline")) a.valign = VAlign::kTop;
      if (EqualsIgnoreCase(v, "bottom")) a.valign = VAlign::kBottom;
    }
    return a;
  }

  struct FontInfo {
    FontKey font;
    FontMetrics metrics;
    int space = 0;
  };

  // Asks the measurer only once per distinct font key and returns a copy, valid when fonts_ grows.
  FontInfo Font(const FontKey& font) {
    for (const auto& info : fonts_) {
      if (info.font == font) return info;
    }
    fonts_.push_back({font, measurer_.Metrics(font), measurer_.Width(" ", font)});
    return fonts_.back();
  }

  // ---- inline flow. The current line is shared by all flows: a nested flow (a table cell) only
  // ever starts once the enclosing flow has finished its line.

  struct Piece {
    // x is the piece's offset from the line start; text_begin and text_size locate its text in
    // line_text_.
    int x;
    int width;
    FontKey font;
    Color color;
    std::size_t text_begin;
    std::size_t text_size;
  };

  // Extends the last piece when font and color match, so "Hello", a space and "world" in one style
  // become one text item as wide as all three.
  void Place(std::string_view text, int width, const Style& style) {
    if (!pieces_.empty() && pieces_.back().font == style.font && pieces_.back().color == style.color) {
      pieces_.back().width += width;
      pieces_.back().text_size += text.size();
    } else {
      pieces_.push_back({line_x_, width, style.font, style.color, line_text_.size(), text.size()});
    }
    line_text_ += text;
    line_x_ += width;
  }

  // Collapses each run of HTML spaces into at most one pending space. A space before any piece on
  // the line is dropped.
  void AddText(std::string_view text, const Style& style, Flow& flow) {
    std::size_t i = 0;
    while (i < text.size()) {
      if (IsHtmlSpace(text[i])) {
        if (!pieces_.empty()) pending_space_ = true;
        ++i;
        continue;
      }
      std::size_t end = i;
      while (end < text.size() && !IsHtmlSpace(text[end])) ++end;
      const std::string_view word = text.substr(i, end - i);
      const int width = measurer_.Width(word, style.font);
      int space = pending_space_ ? Font(style.font).space : 0;
      // A line breaks only where there was a blank: "Success" and the no-break space after it
      // stay together though they are in different elements.
      if (pending_space_ && !flow.nowrap && line_x_ + space + width > flow.width) {
        // Breaks only at a pending blank: a single word wider than the flow at the start of a line
        // stays there and overflows.
        FinishLine(flow);
        space = 0;
      }
      // The space takes the style of the word after it, and it is dropped when that word moves to
      // a new line.
      if (space > 0) Place(" ", space, style);
      Place(word, width, style);
      pending_space_ = false;
      i = end;
    }
  }

  void FinishLine(Flow& flow) {
    // Cleared even for an empty line so a blank does not carry into the next flow.
    pending_space_ = false;
    if (pieces_.empty()) return;
    int ascent = 0;
    int descent = 0;
    for (const Piece& piece : pieces_) {
      const FontMetrics m = Font(piece.font).metrics;
      ascent = std::max(ascent, m.ascent);
      descent = std::max(descent, m.descent);
    }
    int offset = 0;
    // A line wider than the flow keeps offset 0 rather than moving left.
    if (flow.align == Align::kCenter) offset = std::max(0, (flow.width - line_x_) / 2);
    if (flow.align == Align::kRight) offset = std::max(0, flow.width - line_x_);
    const int baseline = flow.y + ascent;
    for (const Piece& piece : pieces_) {
      const FontMetrics m = Font(piece.font).metrics;
      DisplayItem& item = out_.items.emplace_back();
      item.kind = ItemKind::kText;
      item.rect = {flow.left + offset + piece.x, baseline - m.ascent, piece.width, m.ascent + m.descent};
      item.baseline = baseline;
      item.color = piece.color;
      item.font = piece.font;
      item.text.assign(line_text_, piece.text_begin, piece.text_size);
    }
    flow.y = MovedDown(flow.y, ascent + descent);
    pieces_.clear();
    line_text_.clear();
    line_x_ = 0;
  }

  // A br after text only ends that line; a br on an empty line adds a blank line as tall as the
  // current font.
  void BreakLine(const Style& style, Flow& flow) {
    if (pieces_.empty()) {
      const FontMetrics m = Font(style.font).metrics;
      flow.y = MovedDown(flow.y, m.ascent + m.descent);  // an empty line, as tall as the text it would hold
    } else {
      FinishLine(flow);
    }
  }

  // Has the same cases as MeasureChildren; the two must keep handling tags alike, or the measured
  // widths will not fit what is placed.
  void FlowChildren(int element, const Style& style, Flow& flow, int depth) {
    if (depth > kMaxDepth) return;
    for (int child = doc_.node(element).first_child; child != kNoNode; child = doc_.node(child).next_sibling) {
      const Tag tag = doc_.node(child).tag;
      if (tag == Tag::kText) {
        AddText(doc_.Text(child), style, flow);
      } else if (tag == Tag::kBr) {
        BreakLine(style, flow);
      } else if (tag == Tag::kTable) {
        // The table starts below the current line, and the shared line must be empty before its
        // cells start their own flows.
        FinishLine(flow);
        flow.y = MovedDown(flow.y, LayOutTable(child, flow.left, flow.y, flow.width, flow.align, depth + 1));
      } else if (IsBlock(tag)) {
        FlowBlock(child, style, flow, depth + 1);
      } else {
        FlowChildren(child, ChangeOf(child).Applied(style), flow, depth + 1);
      }
    }
  }

  // Alignment comes from a center tag first, then CSS text-align, then the align attribute, else
  // it is inherited; the old value is restored at the end.
  void FlowBlock(int element, const Style& style, Flow& flow, int depth) {
    FinishLine(flow);
    const Align saved = flow.align;
    const auto css = doc_.Attribute(element, Attr::kStyle);
    if (doc_.node(element).tag == Tag::kCenter) {
      flow.align = Align::kCenter;
    } else if (const auto align = AlignFrom(css ? StyleValue(*css, "text-align") : std::nullopt)) {
      flow.align = *align;
    } else if (const auto attr_align = AlignFrom(doc_.Attribute(element, Attr::kAlign))) {
      flow.align = *attr_align;
    }
    const int top = flow.y;
    FlowChildren(element, ChangeOf(element).Applied(style), flow, depth);
    // Ends the block's last line so content after the block starts on a new one.
    FinishLine(flow);
    if (css) {
      if (const auto height = StyleValue(*css, "height")) {
        // A CSS height only makes the block taller: flow.y moves to top plus that height when the
        // content ended above it.
        if (const auto px = CssLengthPx(*height)) flow.y = std::max(flow.y, MovedDown(top, *px));
      }
    }
    flow.align = saved;
  }

  // ---- intrinsic widths

  struct Measure {
    // line is the width of the current line with single spaces, and chunk is the run that cannot
    // be broken. nowrap makes spaces part of the chunk, so the whole line becomes the minimum.
    bool nowrap = false;
    Intrinsic result;
    int line = 0;
    int chunk = 0;  // the unbreakable run being measured
    bool has_content = false;
    bool pending_space = false;

    // Called at each forced break; nothing carries over, so a space at the start of the next line
    // is dropped.
    void EndLine() {
      result.max = std::max(result.max, line);
      result.min = std::max(result.min, chunk);
      line = chunk = 0;
      has_content = pending_space = false;
    }
  };

  void MeasureText(std::string_view text, const Style& style, Measure& m) {
    std::size_t i = 0;
    while (i < text.size()) {
      if (IsHtmlSpace(text[i])) {
        if (m.has_content) m.pending_space = true;
        ++i;
        continue;
      }
      std::size_t end = i;
      while (end < text.size() && !IsHtmlSpace(text[end])) ++end;
      const int width = measurer_.Width(text.substr(i, end - i), style.font);
      if (m.pending_space) {
        const int space = Font(style.font).space;
        m.line = CappedAdd(m.line, space);
        if (m.nowrap) {
          m.chunk = CappedAdd(m.chunk, space);
        } else {
          m.result.min = std::max(m.result.min, m.chunk);
          m.chunk = 0;
        }
        m.pending_space = false;
      }
      m.line = CappedAdd(m.line, width);
      m.chunk = CappedAdd(m.chunk, width);
      m.has_content = true;
      i = end;
    }
  }

  void MeasureChildren(int element, const Style& style, Measure& m, int depth) {
    if (depth > kMaxDepth) return;
    for (int child = doc_.node(element).first_child; child != kNoNode; child = doc_.node(child).next_sibling) {
      const Tag tag = doc_.node(child).tag;
      if (tag == Tag::kText) {
        MeasureText(doc_.Text(child), style, m);
      } else if (tag == Tag::kBr) {
        m.EndLine();
      } else if (tag == Tag::kTable) {
        // A table sits on its own line, so its bounds enter the result directly instead of adding
        // to the current line.
        m.EndLine();
        const Intrinsic table = TableIntrinsic(child, depth + 1);
        m.result.min = std::max(m.result.min, table.min);
        m.result.max = std::max(m.result.max, table.max);
      } else if (IsBlock(tag)) {
        m.EndLine();
        MeasureChildren(child, ChangeOf(child).Applied(style), m, depth + 1);
        m.EndLine();
      } else {
        MeasureChildren(child, ChangeOf(child).Applied(style), m, depth + 1);
      }
    }
  }

  // The content of a cell, without its padding and border.
  Intrinsic CellContentIntrinsic(int cell, int depth) {
    const std::size_t slot = CellSlot(cell);
    if (cells_[slot].content_known) return cells_[slot].content;
    Measure m;
    // A nowrap cell's minimum width equals its longest line.
    m.nowrap = cells_[slot].attrs.nowrap;
    MeasureChildren(cell, BaseStyle(), m, depth);  // may add cells: index again below
    // Takes the last line into the result.
    m.EndLine();
    cells_[slot].content = m.result;
    cells_[slot].content_known = true;
    return m.result;
  }

  // ---- tables. Their working vectors are kept per nesting level and reused.

  struct CellRef {
    // node is the td or th, slot its cells_ index, column the first column it covers, and span the
    // count after clipping.
    int node;
    std::size_t slot;
    int column;
    int span;
  };

  struct PlacedCell {
    // fill is the reserved background, and items_begin..items_end are the items the content
    // produced, which get moved for vertical alignment once the row height is known.
    Rect box;
    std::size_t fill;
    std::size_t items_begin;
    std::size_t items_end;
    int height;
    VAlign valign;
  };

  // Scratch space for one table. A nested table is measured or placed while its enclosing table's
  // work is still in use, so each nesting level has its own.
  struct TableWork {
    std::vector<int> rows;               // tr nodes
    std::vector<std::size_t> row_cells;  // rows.size() + 1 offsets into cells
    std::vector<CellRef> cells;
    int columns = 0;
    Columns column_widths;
    std::vector<int> widths;
    std::vector<int> edges;
    std::vector<PlacedCell> placed;
  };

  // Entries are held by unique_ptr, so a reference returned here stays valid when a deeper level
  // grows work_.
  TableWork& WorkForLevel(std::size_t level) {
    while (work_.size() <= level) work_.push_back(std::make_unique<TableWork>());
    return *work_[level];
  }

  // Reads the tr children of the table and the td or th cells in each, numbering columns left to
  // right by span. Example: colspans 2 and 1 cover columns 0-1 and 2, giving 3 columns; the
  // longest row sets the count.
  void BuildModel(int table, TableWork& w) {
    w.rows.clear();
    // Starts with 0 so row r owns cells [row_cells[r], row_cells[r+1]); a row without cells still
    // gets an entry.
    w.row_cells.assign(1, 0);
    w.cells.clear();
    w.columns = 0;
    for (int row = doc_.node(table).first_child; row != kNoNode; row = doc_.node(row).next_sibling) {
      if (doc_.node(row).tag != Tag::kTr) continue;
      int column = 0;
      for (int cell = doc_.node(row).first_child; cell != kNoNode; cell = doc_.node(cell).next_sibling) {
        const Tag tag = doc_.node(cell).tag;
        if (tag != Tag::kTd && tag != Tag::kTh) continue;
        // A colspan of 10 starting at column 250 is cut to 6.
        if (column >= kMaxColumns) break;
        const std::size_t slot = CellSlot(cell);
        const int span = std::min(cells_[slot].attrs.span, kMaxColumns - column);
        w.cells.push_back({cell, slot, column, span});
        column += span;
      }
      w.rows.push_back(row);
      w.row_cells.push_back(w.cells.size());
      w.columns = std::max(w.columns, column);
    }
  }

  // Border on both sides plus spacing before, between and after the columns. Example: border 1,
  // spacing 2 and 3 columns give 2 + 4*2 = 10; with no columns only the border counts.
  static int Overhead(const TableAttributes& attrs, int columns) {
    return 2 * attrs.border + (columns > 0 ? (columns + 1) * attrs.spacing : 0);
  }

  // Fills w.column_widths from the cells' needs (cells across several columns last).
  void MeasureColumns(TableWork& w, const TableAttributes& table, int depth) {
    w.column_widths.Reset(static_cast<std::size_t>(w.columns));
    Columns& columns = w.column_widths;
    // Padding and cell frame on both sides: padding 1 in a bordered table gives 4.
    const int inset = 2 * (table.padding + table.cell_border());
    // Spanning cells go in the second pass, after every single-column cell has set its column.
    for (const bool spanning : {false, true}) {
      for (const CellRef& ref : w.cells) {
        if ((ref.span > 1) != spanning) continue;
        const Intrinsic content = CellContentIntrinsic(ref.node, depth);
        const CellAttributes& cell = cells_[ref.slot].attrs;
        Intrinsic need{CappedAdd(content.min, inset), CappedAdd(content.max, inset)};
        // A pixel width replaces the wanted width but never goes below the minimum. Content
        // 40..120 with inset 4 and width="80" gives a need of 44..80, and width="20" gives 44..44.
        if (cell.width && !cell.width->percent) need.max = cell.width->value;
        need.max = std::max(need.max, need.min);
        const auto c = static_cast<std::size_t>(ref.column);
        if (!spanning) {
          columns.min[c] = std::max(columns.min[c], need.min);
          columns.max[c] = std::max(columns.max[c], need.max);
          if (cell.width && cell.width->percent) columns.percent[c] = std::max(columns.percent[c], cell.width->value);
          if (cell.width && !cell.width->percent) columns.fixed[c] = std::max(columns.fixed[c], cell.width->value);
          continue;
        }
        const auto span = static_cast<std::size_t>(ref.span);
        // The spacing between the spanned columns already counts toward the cell, so it is taken
        // off first: span 3 with spacing 2 removes 4.
        const int gaps = (ref.span - 1) * table.spacing;
        WidenForSpan(columns.min, c, span, need.min - gaps);
        WidenForSpan(columns.max, c, span, need.max - gaps);
      }
    }
    for (std::size_t c = 0; c < columns.size(); ++c) {
      // A fixed width from a single-column cell becomes the column's max, raised to its min when
      // the content cannot fit.
      if (columns.fixed[c] > 0) columns.max[c] = columns.fixed[c];
      columns.max[c] = std::max(columns.max[c], columns.min[c]);
    }
  }

  // Measures the columns at the next nesting level, then adds the overhead to the column sums. The
  // result is cached per table, so the placing pass and enclosing cells reuse it.
  Intrinsic TableIntrinsic(int table, int depth) {
    const std::size_t slot = TableSlot(table);
    if (tables_[slot].intrinsic_known) return tables_[slot].intrinsic;
    const TableAttributes attrs = tables_[slot].attrs;
    TableWork& w = WorkForLevel(table_level_++);
    BuildModel(table, w);
    MeasureColumns(w, attrs, depth);
    const int extra = Overhead(attrs, w.columns);
    Intrinsic result{extra, extra};
    for (std::size_t c = 0; c < w.column_widths.size(); ++c) {
      result.min = CappedAdd(result.min, w.column_widths.min[c]);
      result.max = CappedAdd(result.max, w.column_widths.max[c]);
    }
    // Released before the width attribute is applied; nothing after this uses w.
    --table_level_;
    if (attrs.width && attrs.width->percent) {
      result.max = kGreedyWidth;  // a percentage-wide table makes what holds it as wide as it can be
    } else if (attrs.width) {
      // A pixel width fixes both bounds, but no lower than the columns' minimum sum.
      result.min = result.max = std::max(result.min, attrs.width->value);
    }
    tables_[slot].intrinsic = result;
    tables_[slot].intrinsic_known = true;
    return result;
  }

  // Adds the background item ahead of the content it lies under; its rect is set once the size is
  // known. Without a color nothing is added.
  std::size_t ReserveFill(const std::optional<Color>& color) {
    if (!color) return kNoIndex;
    DisplayItem& item = out_.items.emplace_back();
    item.kind = ItemKind::kFill;
    item.color = *color;
    return out_.items.size() - 1;
  }

  void SetFill(std::size_t index, const Rect& rect) {
    if (index != kNoIndex) out_.items[index].rect = rect;
  }

  // Zero-width frames and empty boxes add nothing, so a table without a border emits no frame
  // items.
  void AddFrame(const Rect& rect, int line_width, Color top_left, Color bottom_right) {
    if (line_width <= 0 || rect.width <= 0 || rect.height <= 0) return;
    DisplayItem& item = out_.items.emplace_back();
    item.kind = ItemKind::kFrame;
    item.rect = rect;
    item.line_width = line_width;
    item.color = top_left;
    item.shadow = bottom_right;
  }

  // Lays the table out with its top at y within the available width; returns its height.
  int LayOutTable(int table, int left, int y, int available, Align align, int depth) {
    if (depth > kMaxDepth) return 0;
    const TableAttributes attrs = tables_[TableSlot(table)].attrs;
    TableWork& w = WorkForLevel(table_level_++);
    BuildModel(table, w);
    MeasureColumns(w, attrs, depth);
    const int overhead = Overhead(attrs, w.columns);
    long long sum_min = overhead;
    long long sum_max = overhead;
    for (std::size_t c = 0; c < w.column_widths.size(); ++c) {
      sum_min += w.column_widths.min[c];
      sum_max += w.column_widths.max[c];
    }
    // The table's maximum width, cut to the space available but never below its minimum. Example:
    // available 600 and sums 200..900 give 600.
    long long width = std::max<long long>(std::min<long long>(sum_max, available), sum_min);
    // A width attribute wins over the available space but not over the minimum, so a table can be
    // wider than available: width="150%" of 600 gives 900.
    if (attrs.width) {
      const long long wanted =
          attrs.width->percent ? static_cast<long long>(available) * attrs.width->value / 100 : attrs.width->value;
      width = std::max(wanted, sum_min);
    }
    width = std::min<long long>(width, kGreedyWidth);
    DistributeColumnWidths(w.column_widths, static_cast<int>(width - overhead), w.widths);
    FitColumnWidths(w.widths, static_cast<int>(width - overhead));

    int x = left;
    // Alignment comes from the enclosing flow; a table wider than the space available is not
    // shifted left.
    if (align == Align::kCenter) x += std::max(0, (available - static_cast<int>(width)) / 2);
    if (align == Align::kRight) x += std::max(0, available - static_cast<int>(width));

    // Column edges from the table's left; the columns fit the table, so none passes its edge.
    w.edges.assign(w.widths.size() + 1, attrs.border + attrs.spacing);
    for (std::size_t c = 0; c < w.widths.size(); ++c) w.edges[c + 1] = w.edges[c] + w.widths[c] + attrs.spacing;

    // Reserved before any cell, so it comes ahead of all cell fills and content in the list.
    const std::size_t table_fill = ReserveFill(attrs.background);
    const int inset = attrs.padding + attrs.cell_border();
    // Top border plus the spacing above the first row; a table without rows skips the spacing.
    int row_y = y + attrs.border + (w.rows.empty() ? 0 : attrs.spacing);
    for (std::size_t r = 0; r < w.rows.size(); ++r) {
      w.placed.clear();
      // The tr height attribute is a floor for the row; its cells can make it taller.
      int row_height = ClampedInt(doc_.Attribute(w.rows[r], Attr::kHeight), 0, 0, kGreedyWidth);
      const auto row_color = doc_.Attribute(w.rows[r], Attr::kBgcolor);
      for (std::size_t k = w.row_cells[r]; k < w.row_cells[r + 1]; ++k) {
        const CellRef ref = w.cells[k];
        const CellAttributes cell = cells_[ref.slot].attrs;
        const auto first = static_cast<std::size_t>(ref.column);
        const int cell_x = x + w.edges[first];
        const int cell_width = w.edges[first + static_cast<std::size_t>(ref.span)] - w.edges[first] - attrs.spacing;
        auto background = cell.background;
        // A row bgcolor applies only to cells without their own.
        if (!background && row_color) background = ParseColor(*row_color);
        const std::size_t fill = ReserveFill(background);
        // The content items start after the fill, so vertical alignment moves the content but not
        // the background.
        const std::size_t begin = out_.items.size();
        // The content box is the cell less padding and frame on each side, never negative.
        Flow flow{cell_x + inset, std::max(0, cell_width - 2 * inset), row_y + inset, cell.align, cell.nowrap};
        FlowChildren(ref.node, BaseStyle(), flow, depth + 1);
        FinishLine(flow);
        // Content height plus the top and bottom insets, at least the cell's height attribute.
        const int height = std::max(flow.y - row_y + inset, cell.height);
        row_height = std::max(row_height, height);
        w.placed.push_back({{cell_x, row_y, cell_width, 0}, fill, begin, out_.items.size(), height, cell.valign});
      }
      // Stretches every cell to the row height and shifts its content by the slack: all of it for
      // bottom, half for middle. Example: a row 40 high and content 25 high give a middle dy of 7.
      for (PlacedCell& cell : w.placed) {
        cell.box.height = row_height;
        SetFill(cell.fill, cell.box);
        const int slack = row_height - cell.height;
        const int dy = cell.valign == VAlign::kTop ? 0 : cell.valign == VAlign::kBottom ? slack : slack / 2;
        // Moves what the cell holds, nested tables included: once per level of nesting.
        for (std::size_t i = cell.items_begin; i < cell.items_end && dy != 0; ++i) {
          DisplayItem& item = out_.items[i];
          // Uses the distance MovedDown actually gives for both rect and baseline, so they stay
          // together.
          const int moved = MovedDown(item.rect.y, dy) - item.rect.y;
          item.rect.y += moved;
          item.baseline += moved;
        }
      }
      // Frames are added after the row's content, with the full row height.
      for (const PlacedCell& cell : w.placed) AddFrame(cell.box, attrs.cell_border(), kFrameDark, kFrameLight);
      // Each row is followed by one spacing, so the last row leaves the spacing above the bottom
      // border.
      row_y = MovedDown(row_y, static_cast<long long>(row_height) + attrs.spacing);
    }
    --table_level_;
    // Example: one row 20 high with border 1 and spacing 2 starts at y+3 and ends at y+25, so the
    // height is 26; the height attribute is a floor.
    const int height = std::max(row_y - y + attrs.border, attrs.height);
    const Rect box{x, y, static_cast<int>(width), height};
    SetFill(table_fill, box);
    AddFrame(box, attrs.border, kFrameLight, kFrameDark);
    return height;
  }

  const Document& doc_;
  const TextMeasurer& measurer_;
  DisplayList& out_;
  std::vector<int> slot_;  // per node: its entry in changes_, cells_ or tables_, or -1
  std::vector<StyleChange> changes_;
  std::vector<CellData> cells_;
  std::vector<TableData> tables_;
  std::vector<std::unique_ptr<TableWork>> work_;
  // Nesting level of tables being measured or placed; each call takes the level it finds and
  // releases it before returning.
  std::size_t table_level_ = 0;
  std::vector<FontInfo> fonts_;
  // The line under construction, shared by every flow; FinishLine empties it.
  std::vector<Piece> pieces_;
  std::string line_text_;
  int line_x_ = 0;
  bool pending_space_ = false;
};

}  // namespace

// Lays the whole document out with a single PageLayout and returns the filled list.
DisplayList LayOut(const Document& document, const TextMeasurer& measurer, const LayoutOptions& options) {
  DisplayList list;
  PageLayout(document, measurer, list).Run(options);
  return list;
}

}  // namespace kx::html
