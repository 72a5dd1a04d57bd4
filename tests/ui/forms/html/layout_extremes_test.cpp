// Pages far larger than any the program shows (a damaged or hostile page): widths held to the
// largest a table may be, pages millions of pixels tall. Every box must keep a sound size and
// place, and what comes later in the page must never land above what came before.

#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "ui/forms/html/display_list_text.h"
#include "ui/forms/html/html_layout.h"
#include "ui/forms/html/html_parser.h"
#include "ui/forms/html/table_columns.h"

namespace kx::html {
namespace {

DisplayList LaidOut(std::string_view page) {
  const ApproxTextMeasurer measurer;
  return LayOut(ParseHtml(page), measurer, LayoutOptions{400, "Arial"});
}

std::string Repeat(std::string_view part, int times) {
  std::string text;
  for (int i = 0; i < times; ++i) text += part;
  return text;
}

const DisplayItem& TextItem(const DisplayList& list, std::string_view text) {
  for (const auto& item : list.items) {
    if (item.kind == ItemKind::kText && item.text == text) return item;
  }
  ADD_FAILURE() << "no text " << text;
  static const DisplayItem kNone;
  return kNone;
}

void ExpectSoundBoxes(const DisplayList& list) {
  for (const auto& item : list.items) {
    EXPECT_GE(item.rect.width, 0) << test::Describe(item);
    EXPECT_GE(item.rect.height, 0) << test::Describe(item);
    EXPECT_GE(item.rect.y, 0) << test::Describe(item);
    EXPECT_LE(item.rect.bottom(), list.height) << test::Describe(item);
  }
}

// A cell holding a table as wide as a table may be: the columns beside it still fit the table.
TEST(LayoutExtremesTest, ColumnsBesideATableOfTheLargestWidthKeepTheirWidth) {
  const DisplayList list = LaidOut("<table><TD><td bgcolor=0C5C00><tr><td><table width=10000000");
  ExpectSoundBoxes(list);
  int fills = 0;
  for (const auto& item : list.items) {
    if (item.kind != ItemKind::kFill) continue;
    ++fills;
    EXPECT_LE(item.rect.right(), 10 + kGreedyWidth) << test::Describe(item);
  }
  EXPECT_EQ(fills, 1);
}

// Blocks and tables each held to the largest height, thousands of times over: the page's height
// stops growing at its largest instead of wrapping round.
TEST(LayoutExtremesTest, PagesTallerThanTheLargestHeightStopThere) {
  for (const std::string_view block : {"<p style=height:9999999></p>", "<table height=9999999></table>"}) {
    const DisplayList list = LaidOut("<p>first</p>" + Repeat(block, 2200) + "<p>last</p>");
    ExpectSoundBoxes(list);
    EXPECT_GT(list.height, 1 << 28) << block;
    EXPECT_GE(TextItem(list, "last").rect.y, TextItem(list, "first").rect.bottom()) << block;
  }
}

// A table that starts below the largest width: its rows still go down the page, inside its frame.
TEST(LayoutExtremesTest, TableFarDownThePageKeepsItsRowsInOrder) {
  for (const int millions : {2, 200}) {
    const int above = millions * 1'000'000;
    const DisplayList list = LaidOut(Repeat("<div style=height:1000000></div>", millions) +
                                     "<table border=1><tr><td>one</td></tr><tr><td>two</td></tr></table>");
    ExpectSoundBoxes(list);
    const DisplayItem& one = TextItem(list, "one");
    const DisplayItem& two = TextItem(list, "two");
    EXPECT_GE(one.rect.y, above) << above;
    EXPECT_GE(two.rect.y, one.rect.bottom()) << above;
    const DisplayItem* table_frame = nullptr;
    for (const auto& item : list.items) {
      if (item.kind == ItemKind::kFrame && item.line_width == 1 && item.rect.height > two.rect.bottom() - one.rect.y)
        table_frame = &item;
    }
    ASSERT_NE(table_frame, nullptr) << above;
    EXPECT_LE(table_frame->rect.y, one.rect.y);
    EXPECT_GE(table_frame->rect.bottom(), two.rect.bottom());
  }
}

}  // namespace
}  // namespace kx::html
