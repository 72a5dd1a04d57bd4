#include "ui/forms/html/html_layout.h"

#include <algorithm>
#include <cstdint>
#include <vector>

#include "ui/forms/html/html_style.h"
#include "ui/forms/html/html_text.h"

namespace kx::html {
namespace {

// The widest a column asks to be when it holds a percentage-wide table: it takes all there is.
constexpr int kGreedy = 1 << 20;
constexpr int kMaxColumns = 256;
// Bounds the recursion; the parser already keeps real nesting far below it.
constexpr int kMaxDepth = 200;
constexpr int kMaxFontPx = 400;

constexpr Color kFrameLight{255, 255, 255};
constexpr Color kFrameDark{128, 128, 128};

int CappedAdd(int a, int b) { return static_cast<int>(std::min<long long>(kGreedy, static_cast<long long>(a) + b)); }

struct Style {
  FontSpec font;
  Color color = kBlack;
};

enum class Align { kLeft, kCenter, kRight };

struct Intrinsic {
  int min = 0;  // the narrowest it can be without overflowing (its widest word)
  int max = 0;  // as wide as it wants to be (its longest line)
};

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
  int cell_border() const { return border > 0 ? 1 : 0; }
};

struct CellAttributes {
  int span = 1;
  bool nowrap = false;
  std::optional<Length> width;
  int height = 0;
  std::optional<Color> background;
  Align align = Align::kLeft;
  enum class VAlign { kTop, kMiddle, kBottom } valign = VAlign::kMiddle;
};

struct CellRef {
  int node;
  int column;
  int span;
};

struct TableModel {
  std::vector<int> rows;             // tr nodes
  std::vector<std::size_t> row_cells;  // rows.size() + 1 offsets into cells
  std::vector<CellRef> cells;
  int columns = 0;
};

struct Columns {
  std::vector<int> min;
  std::vector<int> max;
  std::vector<int> fixed;    // pixels, 0 when none
  std::vector<int> percent;  // 0 when none
};

int ClampedInt(std::optional<std::string_view> text, int fallback, int low, int high) {
  if (!text) return fallback;
  const auto value = LeadingInt(*text);
  return value ? std::clamp(*value, low, high) : fallback;
}

std::optional<Align> AlignFrom(std::optional<std::string_view> text) {
  if (!text) return std::nullopt;
  const std::string_view t = Trim(*text);
  if (EqualsIgnoreCase(t, "center") || EqualsIgnoreCase(t, "middle")) return Align::kCenter;
  if (EqualsIgnoreCase(t, "right")) return Align::kRight;
  if (EqualsIgnoreCase(t, "left")) return Align::kLeft;
  return std::nullopt;
}

class PageLayout {
 public:
  PageLayout(const Document& document, const TextMeasurer& measurer, DisplayList& out)
      : doc_(document), measurer_(measurer), out_(out), intrinsic_(document.NodeCount()),
        intrinsic_known_(document.NodeCount(), 0) {}

  void Run(const LayoutOptions& options) {
    const int root = Document::kRoot;
    out_.background = ParseColor(doc_.Attribute(root, Attr::kBgcolor).value_or("")).value_or(kWhite);
    out_.width = options.width;
    out_.face = options.face;
    const int left = ClampedInt(doc_.Attribute(root, Attr::kLeftmargin), 10, 0, 10000);
    const int right = ClampedInt(doc_.Attribute(root, Attr::kRightmargin), 10, 0, 10000);
    const int top = ClampedInt(doc_.Attribute(root, Attr::kTopmargin), 15, 0, 10000);
    const int bottom = ClampedInt(doc_.Attribute(root, Attr::kBottommargin), 15, 0, 10000);
    Flow flow{left, std::max(1, options.width - left - right), top};
    FlowChildren(root, BaseStyle(), flow, 0);
    FinishLine(flow);
    out_.height = flow.y + bottom;
  }

 private:
  static Style BaseStyle() { return Style{FontSpec{16, false}, kBlack}; }

  // ---- styles

  Style StyleOf(int element, Style style) const {
    const Node& n = doc_.node(element);
    switch (n.tag) {
      case Tag::kFont:
        if (const auto size = doc_.Attribute(element, Attr::kSize)) {
          style.font.size_px = FontSizeToPx(*size, style.font.size_px);
        }
        if (const auto color = doc_.Attribute(element, Attr::kColor)) {
          style.color = ParseColor(*color).value_or(style.color);
        }
        break;
      case Tag::kB:
      case Tag::kStrong: style.font.bold = true; break;
      default: break;
    }
    if (const auto css = doc_.Attribute(element, Attr::kStyle)) {
      if (const auto size = StyleValue(*css, "font-size")) {
        if (const auto px = CssLengthPx(*size)) style.font.size_px = std::clamp(*px, 1, kMaxFontPx);
      }
      if (const auto color = StyleValue(*css, "color")) style.color = ParseColor(*color).value_or(style.color);
      if (const auto weight = StyleValue(*css, "font-weight")) style.font.bold = EqualsIgnoreCase(*weight, "bold");
    }
    return style;
  }

  struct FontInfo {
    FontSpec font;
    FontMetrics metrics;
    int space = 0;
  };

  FontInfo Font(const FontSpec& font) {
    for (const auto& info : fonts_) {
      if (info.font == font) return info;
    }
    fonts_.push_back({font, measurer_.Metrics(font), measurer_.Width(" ", font)});
    return fonts_.back();
  }

  // ---- inline flow: the current line is shared, because a nested flow (a table cell) only ever
  // starts once the enclosing flow has finished its line.

  struct Piece {
    int x;
    int width;
    FontSpec font;
    Color color;
    std::size_t text_begin;
    std::size_t text_size;
  };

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
      if (pending_space_ && !flow.nowrap && line_x_ + space + width > flow.width) {
        FinishLine(flow);
        space = 0;
      }
      if (space > 0) Place(" ", space, style);
      Place(word, width, style);
      pending_space_ = false;
      i = end;
    }
  }

  void FinishLine(Flow& flow) {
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
    if (flow.align == Align::kCenter) offset = std::max(0, (flow.width - line_x_) / 2);
    if (flow.align == Align::kRight) offset = std::max(0, flow.width - line_x_);
    const int baseline = flow.y + ascent;
    for (const Piece& piece : pieces_) {
      const FontMetrics m = Font(piece.font).metrics;
      DisplayItem item;
      item.kind = ItemKind::kText;
      item.rect = {flow.left + offset + piece.x, baseline - m.ascent, piece.width, m.ascent + m.descent};
      item.baseline = baseline;
      item.color = piece.color;
      item.font = piece.font;
      item.text.assign(line_text_, piece.text_begin, piece.text_size);
      out_.items.push_back(std::move(item));
    }
    flow.y += ascent + descent;
    pieces_.clear();
    line_text_.clear();
    line_x_ = 0;
  }

  void BreakLine(const Style& style, Flow& flow) {
    if (pieces_.empty()) {
      const FontMetrics m = Font(style.font).metrics;
      flow.y += m.ascent + m.descent;  // an empty line, as tall as the text it would hold
    } else {
      FinishLine(flow);
    }
  }

  void FlowChildren(int element, const Style& style, Flow& flow, int depth) {
    if (depth > kMaxDepth) return;
    for (int child = doc_.node(element).first_child; child != kNoNode; child = doc_.node(child).next_sibling) {
      switch (doc_.node(child).tag) {
        case Tag::kText: AddText(doc_.Text(child), style, flow); break;
        case Tag::kBr: BreakLine(style, flow); break;
        case Tag::kTable:
          FinishLine(flow);
          flow.y += LayOutTable(child, flow.left, flow.y, flow.width, flow.align, depth + 1);
          break;
        case Tag::kCenter:
        case Tag::kDiv:
        case Tag::kP: FlowBlock(child, style, flow, depth + 1); break;
        default: FlowChildren(child, StyleOf(child, style), flow, depth + 1); break;
      }
    }
  }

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
    FlowChildren(element, StyleOf(element, style), flow, depth);
    FinishLine(flow);
    if (css) {
      if (const auto height = StyleValue(*css, "height")) {
        if (const auto px = CssLengthPx(*height)) flow.y = std::max(flow.y, top + std::min(*px, kGreedy));
      }
    }
    flow.align = saved;
  }

  // ---- intrinsic widths

  struct Measure {
    bool nowrap = false;
    Intrinsic result;
    int line = 0;
    int chunk = 0;  // the unbreakable run being measured
    bool has_content = false;
    bool pending_space = false;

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
      switch (doc_.node(child).tag) {
        case Tag::kText: MeasureText(doc_.Text(child), style, m); break;
        case Tag::kBr: m.EndLine(); break;
        case Tag::kTable: {
          m.EndLine();
          const Intrinsic table = TableIntrinsic(child, depth + 1);
          m.result.min = std::max(m.result.min, table.min);
          m.result.max = std::max(m.result.max, table.max);
          break;
        }
        case Tag::kCenter:
        case Tag::kDiv:
        case Tag::kP:
          m.EndLine();
          MeasureChildren(child, StyleOf(child, style), m, depth + 1);
          m.EndLine();
          break;
        default: MeasureChildren(child, StyleOf(child, style), m, depth + 1); break;
      }
    }
  }

  // The content of a cell, without its padding and border.
  Intrinsic CellContentIntrinsic(int cell, bool nowrap, int depth) {
    const auto index = static_cast<std::size_t>(cell);
    if (intrinsic_known_[index]) return intrinsic_[index];
    Measure m;
    m.nowrap = nowrap;
    MeasureChildren(cell, BaseStyle(), m, depth);
    m.EndLine();
    intrinsic_[index] = m.result;
    intrinsic_known_[index] = 1;
    return m.result;
  }

  Intrinsic TableIntrinsic(int table, int depth) {
    const auto index = static_cast<std::size_t>(table);
    if (intrinsic_known_[index]) return intrinsic_[index];
    const TableAttributes attrs = ReadTableAttributes(table);
    TableModel model;
    BuildModel(table, model);
    Columns columns;
    MeasureColumns(model, attrs, columns, depth);
    const int extra = Overhead(attrs, model.columns);
    Intrinsic result{extra, extra};
    for (int c = 0; c < model.columns; ++c) {
      result.min = CappedAdd(result.min, columns.min[static_cast<std::size_t>(c)]);
      result.max = CappedAdd(result.max, columns.max[static_cast<std::size_t>(c)]);
    }
    if (attrs.width && attrs.width->percent) {
      result.max = kGreedy;
    } else if (attrs.width) {
      result.min = result.max = std::max(result.min, attrs.width->value);
    }
    intrinsic_[index] = result;
    intrinsic_known_[index] = 1;
    return result;
  }

  // ---- tables

  TableAttributes ReadTableAttributes(int table) const {
    TableAttributes a;
    if (const auto border = doc_.Attribute(table, Attr::kBorder)) {
      a.border = Trim(*border).empty() ? 1 : ClampedInt(border, 1, 0, 100);
    }
    a.spacing = ClampedInt(doc_.Attribute(table, Attr::kCellspacing), 2, 0, 1000);
    a.padding = ClampedInt(doc_.Attribute(table, Attr::kCellpadding), 1, 0, 1000);
    if (const auto width = doc_.Attribute(table, Attr::kWidth)) a.width = ParseLength(*width);
    if (a.width && !a.width->percent) a.width->value = std::min(a.width->value, kGreedy);
    a.height = ClampedInt(doc_.Attribute(table, Attr::kHeight), 0, 0, kGreedy);
    if (const auto color = doc_.Attribute(table, Attr::kBgcolor)) a.background = ParseColor(*color);
    return a;
  }

  CellAttributes ReadCellAttributes(int cell) const {
    CellAttributes a;
    a.span = ClampedInt(doc_.Attribute(cell, Attr::kColspan), 1, 1, kMaxColumns);
    a.nowrap = doc_.HasAttribute(cell, Attr::kNowrap);
    if (const auto width = doc_.Attribute(cell, Attr::kWidth)) a.width = ParseLength(*width);
    if (a.width) a.width->value = std::min(a.width->value, a.width->percent ? 100 : kGreedy);
    a.height = ClampedInt(doc_.Attribute(cell, Attr::kHeight), 0, 0, kGreedy);
    if (const auto color = doc_.Attribute(cell, Attr::kBgcolor)) a.background = ParseColor(*color);
    a.align = AlignFrom(doc_.Attribute(cell, Attr::kAlign)).value_or(Align::kLeft);
    if (const auto valign = doc_.Attribute(cell, Attr::kValign)) {
      const std::string_view v = Trim(*valign);
      if (EqualsIgnoreCase(v, "top") || EqualsIgnoreCase(v, "baseline")) a.valign = CellAttributes::VAlign::kTop;
      if (EqualsIgnoreCase(v, "bottom")) a.valign = CellAttributes::VAlign::kBottom;
    }
    return a;
  }

  void BuildModel(int table, TableModel& model) const {
    model.row_cells.push_back(0);
    for (int row = doc_.node(table).first_child; row != kNoNode; row = doc_.node(row).next_sibling) {
      if (doc_.node(row).tag != Tag::kTr) continue;
      int column = 0;
      for (int cell = doc_.node(row).first_child; cell != kNoNode; cell = doc_.node(cell).next_sibling) {
        const Tag tag = doc_.node(cell).tag;
        if (tag != Tag::kTd && tag != Tag::kTh) continue;
        if (column >= kMaxColumns) break;
        const int span = std::min(ClampedInt(doc_.Attribute(cell, Attr::kColspan), 1, 1, kMaxColumns),
                                  kMaxColumns - column);
        model.cells.push_back({cell, column, span});
        column += span;
      }
      model.rows.push_back(row);
      model.row_cells.push_back(model.cells.size());
      model.columns = std::max(model.columns, column);
    }
  }

  static int Overhead(const TableAttributes& attrs, int columns) {
    return 2 * attrs.border + (columns > 0 ? (columns + 1) * attrs.spacing : 0);
  }

  Intrinsic CellIntrinsic(const CellRef& ref, const CellAttributes& cell, const TableAttributes& table, int depth) {
    const int inset = 2 * (table.padding + table.cell_border());
    const Intrinsic content = CellContentIntrinsic(ref.node, cell.nowrap, depth);
    Intrinsic result{CappedAdd(content.min, inset), CappedAdd(content.max, inset)};
    if (cell.width && !cell.width->percent) result.max = std::max(result.min, cell.width->value);
    result.max = std::max(result.max, result.min);
    return result;
  }

  void MeasureColumns(const TableModel& model, const TableAttributes& table, Columns& columns, int depth) {
    const auto n = static_cast<std::size_t>(model.columns);
    columns.min.assign(n, 0);
    columns.max.assign(n, 0);
    columns.fixed.assign(n, 0);
    columns.percent.assign(n, 0);
    // Cells of one column first; then cells across several widen the columns they cover.
    for (const bool spanning : {false, true}) {
      for (const CellRef& ref : model.cells) {
        if ((ref.span > 1) != spanning) continue;
        const CellAttributes cell = ReadCellAttributes(ref.node);
        const Intrinsic intrinsic = CellIntrinsic(ref, cell, table, depth);
        const auto c = static_cast<std::size_t>(ref.column);
        if (!spanning) {
          columns.min[c] = std::max(columns.min[c], intrinsic.min);
          columns.max[c] = std::max(columns.max[c], intrinsic.max);
          if (cell.width && cell.width->percent) columns.percent[c] = std::max(columns.percent[c], cell.width->value);
          if (cell.width && !cell.width->percent) columns.fixed[c] = std::max(columns.fixed[c], cell.width->value);
          continue;
        }
        const auto span = static_cast<std::size_t>(ref.span);
        const int gaps = (ref.span - 1) * table.spacing;
        Widen(columns.min, c, span, intrinsic.min - gaps);
        Widen(columns.max, c, span, intrinsic.max - gaps);
      }
    }
    for (std::size_t c = 0; c < n; ++c) {
      if (columns.fixed[c] > 0) columns.max[c] = columns.fixed[c];
      columns.max[c] = std::max(columns.max[c], columns.min[c]);
    }
  }

  // Spreads what a spanning cell needs beyond the columns it covers evenly over them.
  static void Widen(std::vector<int>& widths, std::size_t first, std::size_t span, int needed) {
    long long have = 0;
    for (std::size_t k = 0; k < span; ++k) have += widths[first + k];
    if (needed <= have) return;
    const long long missing = needed - have;
    for (std::size_t k = 0; k < span; ++k) {
      const long long share = missing / static_cast<long long>(span) + (k < static_cast<std::size_t>(missing % static_cast<long long>(span)) ? 1 : 0);
      widths[first + k] = CappedAdd(widths[first + k], static_cast<int>(std::min<long long>(share, kGreedy)));
    }
  }

  // Column widths for a table whose columns share the given width.
  static std::vector<int> Distribute(const Columns& columns, int width) {
    std::vector<int> w = columns.min;
    const std::size_t n = w.size();
    long long rest = width;
    for (const int m : w) rest -= m;
    if (rest <= 0 || n == 0) return w;
    auto grow = [&](std::size_t c, long long target) {
      const long long add = std::min(rest, target - w[c]);
      if (add > 0) {
        w[c] += static_cast<int>(add);
        rest -= add;
      }
    };
    for (std::size_t c = 0; c < n; ++c) {
      if (columns.percent[c] > 0) grow(c, static_cast<long long>(width) * columns.percent[c] / 100);
    }
    for (std::size_t c = 0; c < n; ++c) {
      if (columns.percent[c] == 0 && columns.fixed[c] > 0) grow(c, columns.fixed[c]);
    }
    auto is_auto = [&](std::size_t c) { return columns.percent[c] == 0 && columns.fixed[c] == 0; };
    long long need = 0;
    for (std::size_t c = 0; c < n; ++c) {
      if (is_auto(c)) need += std::max(0, columns.max[c] - w[c]);
    }
    if (need > 0) {
      const long long available = std::min(rest, need);
      long long given = 0;
      std::size_t last = n;
      for (std::size_t c = 0; c < n; ++c) {
        if (!is_auto(c) || columns.max[c] <= w[c]) continue;
        const long long add = (columns.max[c] - w[c]) * available / need;
        w[c] += static_cast<int>(add);
        given += add;
        last = c;
      }
      if (last < n) w[last] += static_cast<int>(available - given);
      rest -= available;
    }
    if (rest > 0) {
      // Wider than the content wants: automatic columns take the rest in proportion to their
      // width, or every column does when none is automatic.
      bool any_auto = false;
      for (std::size_t c = 0; c < n; ++c) any_auto = any_auto || is_auto(c);
      long long total = 0;
      for (std::size_t c = 0; c < n; ++c) {
        if (!any_auto || is_auto(c)) total += w[c];
      }
      long long given = 0;
      std::size_t last = n;
      std::size_t count = 0;
      for (std::size_t c = 0; c < n; ++c) count += (!any_auto || is_auto(c)) ? 1 : 0;
      for (std::size_t c = 0; c < n; ++c) {
        if (any_auto && !is_auto(c)) continue;
        const long long add = total > 0 ? rest * w[c] / total : rest / static_cast<long long>(count);
        w[c] += static_cast<int>(add);
        given += add;
        last = c;
      }
      if (last < n) w[last] += static_cast<int>(rest - given);
    }
    return w;
  }

  std::size_t ReserveFill(const std::optional<Color>& color) {
    if (!color) return SIZE_MAX;
    DisplayItem item;
    item.kind = ItemKind::kFill;
    item.color = *color;
    out_.items.push_back(std::move(item));
    return out_.items.size() - 1;
  }

  void SetFill(std::size_t index, const Rect& rect) {
    if (index != SIZE_MAX) out_.items[index].rect = rect;
  }

  void AddFrame(const Rect& rect, int line_width, Color top_left, Color bottom_right) {
    if (line_width <= 0 || rect.width <= 0 || rect.height <= 0) return;
    DisplayItem item;
    item.kind = ItemKind::kFrame;
    item.rect = rect;
    item.line_width = line_width;
    item.color = top_left;
    item.shadow = bottom_right;
    out_.items.push_back(std::move(item));
  }

  // Lays the table out with its top at y, within the available width; returns its height.
  int LayOutTable(int table, int left, int y, int available, Align align, int depth) {
    if (depth > kMaxDepth) return 0;
    const TableAttributes attrs = ReadTableAttributes(table);
    TableModel model;
    BuildModel(table, model);
    Columns columns;
    MeasureColumns(model, attrs, columns, depth);
    const int overhead = Overhead(attrs, model.columns);
    long long sum_min = overhead;
    long long sum_max = overhead;
    for (int c = 0; c < model.columns; ++c) {
      sum_min += columns.min[static_cast<std::size_t>(c)];
      sum_max += columns.max[static_cast<std::size_t>(c)];
    }
    long long width = std::max<long long>(std::min<long long>(sum_max, available), sum_min);
    if (attrs.width) {
      const long long wanted =
          attrs.width->percent ? static_cast<long long>(available) * std::min(attrs.width->value, 1000) / 100
                               : attrs.width->value;
      width = std::max(wanted, sum_min);
    }
    width = std::min<long long>(width, kGreedy);
    const std::vector<int> widths = Distribute(columns, static_cast<int>(width - overhead));

    int x = left;
    if (align == Align::kCenter) x += std::max(0, (available - static_cast<int>(width)) / 2);
    if (align == Align::kRight) x += std::max(0, available - static_cast<int>(width));

    // Column edges from the table's left.
    std::vector<int> edge(static_cast<std::size_t>(model.columns) + 1, attrs.border + attrs.spacing);
    for (std::size_t c = 0; c < widths.size(); ++c) edge[c + 1] = CappedAdd(edge[c], widths[c] + attrs.spacing);

    const std::size_t table_fill = ReserveFill(attrs.background);
    const int inset = attrs.padding + attrs.cell_border();
    int row_y = y + attrs.border + (model.rows.empty() ? 0 : attrs.spacing);

    struct PlacedCell {
      Rect box;
      std::size_t fill;
      std::size_t items_begin;
      std::size_t items_end;
      int height;
      CellAttributes::VAlign valign;
    };
    std::vector<PlacedCell> placed;
    for (std::size_t r = 0; r < model.rows.size(); ++r) {
      placed.clear();
      int row_height = ClampedInt(doc_.Attribute(model.rows[r], Attr::kHeight), 0, 0, kGreedy);
      const auto row_color = doc_.Attribute(model.rows[r], Attr::kBgcolor);
      for (std::size_t k = model.row_cells[r]; k < model.row_cells[r + 1]; ++k) {
        const CellRef& ref = model.cells[k];
        const CellAttributes cell = ReadCellAttributes(ref.node);
        const auto first = static_cast<std::size_t>(ref.column);
        const int cell_x = x + edge[first];
        const int cell_width = edge[first + static_cast<std::size_t>(ref.span)] - edge[first] - attrs.spacing;
        auto background = cell.background;
        if (!background && row_color) background = ParseColor(*row_color);
        const std::size_t fill = ReserveFill(background);
        const std::size_t begin = out_.items.size();
        Flow flow{cell_x + inset, std::max(0, cell_width - 2 * inset), row_y + inset, cell.align, cell.nowrap};
        FlowChildren(ref.node, BaseStyle(), flow, depth + 1);
        FinishLine(flow);
        const int height = std::max(flow.y - row_y + inset, cell.height);
        row_height = std::max(row_height, height);
        placed.push_back({{cell_x, row_y, cell_width, 0}, fill, begin, out_.items.size(), height, cell.valign});
      }
      for (PlacedCell& cell : placed) {
        cell.box.height = row_height;
        SetFill(cell.fill, cell.box);
        const int slack = row_height - cell.height;
        const int dy = cell.valign == CellAttributes::VAlign::kTop      ? 0
                       : cell.valign == CellAttributes::VAlign::kBottom ? slack
                                                                          : slack / 2;
        // Vertical alignment moves what the cell holds, nested tables included, once per level.
        for (std::size_t i = cell.items_begin; i < cell.items_end && dy != 0; ++i) {
          out_.items[i].rect.y += dy;
          out_.items[i].baseline += dy;
        }
      }
      for (const PlacedCell& cell : placed) AddFrame(cell.box, attrs.cell_border(), kFrameDark, kFrameLight);
      row_y = CappedAdd(row_y, row_height + attrs.spacing);
    }
    int height = row_y - y + attrs.border;
    height = std::max(height, attrs.height);
    const Rect box{x, y, static_cast<int>(width), height};
    SetFill(table_fill, box);
    AddFrame(box, attrs.border, kFrameLight, kFrameDark);
    return height;
  }

  const Document& doc_;
  const TextMeasurer& measurer_;
  DisplayList& out_;
  std::vector<Intrinsic> intrinsic_;
  std::vector<std::uint8_t> intrinsic_known_;
  std::vector<FontInfo> fonts_;
  std::vector<Piece> pieces_;
  std::string line_text_;
  int line_x_ = 0;
  bool pending_space_ = false;
};

}  // namespace

DisplayList LayOut(const Document& document, const TextMeasurer& measurer, const LayoutOptions& options) {
  DisplayList list;
  PageLayout(document, measurer, list).Run(options);
  return list;
}

}  // namespace kx::html
