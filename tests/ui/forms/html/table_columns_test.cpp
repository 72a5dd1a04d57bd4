/*
 * Checks how table column widths are shared. DistributeColumnWidths splits a table width among
 * columns described by min, max, fixed and percent widths, WidenForSpan grows the columns a
 * spanning cell covers, and FitColumnWidths shrinks columns whose total exceeds the table. The
 * last test runs a whole layout to see these rules together.
 */
#include "ui/forms/html/table_columns.h"

#include <gtest/gtest.h>

#include <vector>

#include "ui/forms/html/html_layout.h"
#include "ui/forms/html/html_parser.h"

namespace kx::html {
namespace {

Columns Make(std::vector<int> min, std::vector<int> max, std::vector<int> fixed = {}, std::vector<int> percent = {}) {
  Columns c;
  // Reset is called with the column count first; fixed and percent keep whatever Reset left unless
  // the caller gives them.
  c.Reset(min.size());
  c.min = std::move(min);
  c.max = std::move(max);
  if (!fixed.empty()) c.fixed = std::move(fixed);
  if (!percent.empty()) c.percent = std::move(percent);
  return c;
}

TEST(TableColumnsTest, SharesTheWidthAsABrowserDoes) {
  struct Case {
    const char* what;
    Columns columns;
    int width;
    std::vector<int> expected;
  };
  // A worked case: at 80 pixels the minimums use 30, and the 50 left splits by how far each column
  // is from its max (40 and 60), giving 20 and 30, so 30 and 50. At 260 the surplus over the 130
  // wanted splits 50 to 80, doubling each.
  const Case cases[] = {
      {"too narrow: the narrowest widths", Make({10, 20}, {50, 80}), 5, {10, 20}},
      {"room for all: the wanted widths, the rest in proportion", Make({10, 20}, {50, 80}), 260, {100, 160}},
      {"between: in proportion to what each misses", Make({10, 20}, {50, 80}), 80, {30, 50}},
      {"a greedy column takes what the other leaves", Make({60, 5}, {60, kGreedyWidth}), 400, {60, 340}},
      {"fixed pixels first, the automatic one the rest",
       Make({30, 5, 5}, {30, 20, 900}, {110, 20, 0}),
       480,
       {110, 20, 350}},
      {"percentages of the table", Make({1}, {1}, {}, {40}), 200, {200}},
      {"no automatic column: all grow", Make({10, 10}, {10, 10}, {20, 20}), 100, {50, 50}},
  };
  for (const auto& c : cases) {
    std::vector<int> widths;
    DistributeColumnWidths(c.columns, c.width, widths);
    EXPECT_EQ(widths, c.expected) << c.what;
  }
}

TEST(TableColumnsTest, SpanningCellWidensTheColumnsItCovers) {
  std::vector<int> widths{10, 30, 5};
  // Columns 0 and 1 hold 40 but the span needs 45, so the 5 missing pixels go to them as 3 and 2;
  // column 2 lies outside the span and stays put.
  WidenForSpan(widths, 0, 2, 45);
  EXPECT_EQ(widths, (std::vector<int>{13, 32, 5}));
  WidenForSpan(widths, 0, 2, 20);  // already wide enough
  EXPECT_EQ(widths, (std::vector<int>{13, 32, 5}));
}

TEST(TableColumnsTest, ColumnsWiderThanTheTableNarrowInProportion) {
  std::vector<int> widths{kGreedyWidth, 30, 10};
  // The total far exceeds 1000, so every column shrinks and the results add up to exactly 1000.
  FitColumnWidths(widths, 1000);
  EXPECT_EQ(widths, (std::vector<int>{999, 0, 1}));
  widths = {300, 100};
  FitColumnWidths(widths, 1000);  // they fit: unchanged
  EXPECT_EQ(widths, (std::vector<int>{300, 100}));
}

TEST(TableColumnsTest, SpacerRowAcrossBothColumnsKeepsThemApart) {
  const Document doc = ParseHtml(
      "<body leftmargin=0 topmargin=0><table border=0 cellspacing=0 cellpadding=0>"
      "<tr><td colspan=2 nowrap>a wide spacer line of text</td></tr>"
      "<tr><td nowrap>left</td><td>right</td></tr></table>");
  const ApproxTextMeasurer measurer;
  const DisplayList list = LayOut(doc, measurer, LayoutOptions{1000, "Arial"});
  // With border, spacing and padding all zero, the list holds just the three text items in
  // document order.
  ASSERT_EQ(list.items.size(), 3u);
  const DisplayItem& spacer = list.items[0];
  const DisplayItem& left = list.items[1];
  const DisplayItem& right = list.items[2];
  EXPECT_EQ(spacer.text, "a wide spacer line of text");
  EXPECT_EQ(left.rect.x, 0);
  // The spanning cell is wider than both words, so both columns grew: "right" starts past "left".
  EXPECT_GT(right.rect.x, left.rect.right());
  EXPECT_LE(right.rect.right(), spacer.rect.right() + 1);
  EXPECT_EQ(left.baseline, right.baseline);
  EXPECT_GT(left.rect.y, spacer.rect.y);
}

}  // namespace
}  // namespace kx::html
