// Display lists of the pages the program shows: the three log heads, the row shapes, the address
// table, the progress bar and the error page. Positions come from the approximate text metric.

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "log/activity_log.h"
#include "log/log_page.h"
#include "log/log_rows.h"
#include "support/fake_platform.h"
#include "support/fake_time_format.h"
#include "ui/forms/html/display_list_text.h"
#include "ui/forms/html/error_page.h"
#include "ui/forms/html/html_page.h"

namespace kx::html {
namespace {

using test::Describe;

// The log pages' background colour, compared with the display list's background rather than with
// any fill item.
constexpr Color kLogBackground{0xC5, 0xC5, 0xE0};
constexpr Color kGreen{0, 128, 0};
constexpr Color kRed{255, 0, 0};
constexpr Color kPurple{128, 0, 128};
constexpr Color kGrey{0xC0, 0xC0, 0xC0};
// Every log view starts this wide, so centred text sits at (480 - 10) / 2 = 235 and a 100% table
// ends at 480 - 10 = 470.
constexpr int kViewWidth = 480;
constexpr int kRightMargin = 10;  // the pages set no right margin: a browser's default

// Pointers into the list, kept in the list's own order, so tests can index them (frames.back() is
// the outermost table); they stay valid only while the list is unchanged.
std::vector<const DisplayItem*> Items(const DisplayList& list, ItemKind kind) {
  std::vector<const DisplayItem*> found;
  for (const auto& item : list.items) {
    if (item.kind == kind) found.push_back(&item);
  }
  return found;
}

// Matches on a fragment, not on the whole text, so tests can find a run and then compare its full
// text separately; returns null when nothing matches, which is why callers ASSERT before
// dereferencing.
const DisplayItem* FindText(const DisplayList& list, std::string_view text) {
  for (const auto& item : list.items) {
    if (item.kind == ItemKind::kText && item.text.find(text) != std::string::npos) return &item;
  }
  return nullptr;
}

// The HTML view of a window, fed by its log.
class ViewOfLog : public PageView {
 public:
  // Each view starts at 480 by 300; the wrapping test narrows it later with Resize.
  ViewOfLog() { page.Resize(kViewWidth, 300); }
  // The log's rendered page goes straight into the HTML page; tests then read its document and its
  // display list.
  void ShowPage(const std::string& text) override { page.SetPage(text); }
  ApproxTextMeasurer measurer;
  // Declared after measurer, so the page is built from a reference to a member that is already
  // constructed.
  HtmlPage page{measurer};
};

class LogLayoutTest : public ::testing::Test {
 protected:
  // 15 h 7 min 45 s is 54465 seconds, which every timed row shows as "3:07:45 PM".
  LogLayoutTest() { clock_.start_seconds = 15 * 3600 + 7 * 60 + 45; }

  // Renders the given log into the shared view and returns that view's list by reference, so a
  // later render on the same view replaces what the reference shows.
  const DisplayList& Rendered(ActivityLog& log) {
    log.Render();
    return view_.page.display_list();
  }

  kx::test::FakeClock clock_;
  kx::test::FakeTimeFormat time_format_;
  ViewOfLog view_;
  // Declared after view_, clock_ and time_format_, which it takes by reference, so they are built
  // first.
  ActivityLog connection_{view_, kConnectionToolsHead, clock_, time_format_};
};

TEST_F(LogLayoutTest, ConnectionToolsHeadIsCentredWelcomeText) {
  const DisplayList& list = Rendered(connection_);
  SCOPED_TRACE(Describe(list));
  EXPECT_EQ(view_.page.document().title(), "Connections Tool Actions");
  EXPECT_EQ(list.background, kLogBackground);
  ASSERT_EQ(list.items.size(), 2u);  // the empty table shows nothing
  const DisplayItem& welcome = list.items[0];
  const DisplayItem& hint = list.items[1];
  EXPECT_EQ(welcome.text, "Welcome to the Connection Tools");
  EXPECT_TRUE(welcome.font.bold);
  EXPECT_EQ(welcome.font.size_px, 13);  // font size 2
  EXPECT_EQ(hint.text, "Please select a Tool using one of the buttons on the left.");
  EXPECT_FALSE(hint.font.bold);
  EXPECT_EQ(hint.font.size_px, 13);
  EXPECT_EQ(welcome.rect.y, 0);  // no top margin
  EXPECT_EQ(hint.rect.y, welcome.rect.bottom());
  // Centring is measured over the width less the right margin, (480 - 10) / 2 = 235; the tolerance
  // of one pixel covers odd text widths.
  const int centre = (kViewWidth - kRightMargin) / 2;
  EXPECT_NEAR(welcome.rect.x + welcome.rect.width / 2, centre, 1);
  EXPECT_NEAR(hint.rect.x + hint.rect.width / 2, centre, 1);
}

TEST_F(LogLayoutTest, EmailAndCleanerHeadsAreLeftAlignedLines) {
  struct Case {
    std::string_view head;
    std::vector<std::string> lines;  // the text runs, in order
    std::string bold;
  };
  // The quote marks and the bold words become separate runs because the font changes between them;
  // the run whose text equals bold is the only one expected to be bold.
  const Case cases[] = {
      {kEmailTestHead,
       {"Welcome to the Email Account Tester.", "Please enter the required details above, then select", "'",
        "Start Test", "'"},
       "Start Test"},
      {kMailboxCleanerHead,
       {"Welcome to the Mailbox Cleaner.", "Please enter the required details above,", "then select '", "Login", "'"},
       "Login"},
  };
  for (const auto& c : cases) {
    ActivityLog log(view_, c.head, clock_, time_format_);
    const DisplayList& list = Rendered(log);
    SCOPED_TRACE(Describe(list));
    EXPECT_EQ(view_.page.document().title(), "Internet and Email Tools");
    EXPECT_EQ(list.background, kLogBackground);
    // An exact count: any extra item, such as one from the empty log table, fails before the
    // per-line checks run.
    ASSERT_EQ(list.items.size(), c.lines.size());
    for (std::size_t i = 0; i < c.lines.size(); ++i) {
      const DisplayItem& item = list.items[i];
      EXPECT_EQ(item.text, c.lines[i]);
      EXPECT_EQ(item.font.size_px, 16);
      EXPECT_EQ(item.font.bold, item.text == c.bold);
    }
    EXPECT_EQ(list.items[0].rect.x, 0);
    EXPECT_EQ(list.items[1].rect.y, list.items[0].rect.bottom());
    // The bold words sit on the last line between their quotes.
    EXPECT_EQ(list.items[3].baseline, list.items[2].baseline);
    // Runs on one line follow each other with no gap: each one starts at the right edge of the run
    // before it.
    EXPECT_EQ(list.items[3].rect.x, list.items[2].rect.right());
    EXPECT_EQ(list.items[4].rect.x, list.items[3].rect.right());
  }
}

TEST_F(LogLayoutTest, PlainSuccessAndFailureRows) {
  struct Case {
    std::string message;
    std::string words;   // the black bold run
    std::string marked;  // "" or the coloured word
    Color color;
  };
  // A plain row carries its trailing no-break space inside the black run, while success and
  // failure rows end with " -", put a coloured word after it and close with a separate black
  // space.
  const Case cases[] = {
      {PlainMessage("Connection Test Started"), "Connection Test Started\xA0", "", kBlack},
      {SuccessMessage("DHCP Release performed"), "DHCP Release performed -", " Success", kGreen},
      {FailureMessage("Unable to perform DHCP Renew"), "Unable to perform DHCP Renew -", " Failed", kRed},
  };
  for (const auto& c : cases) {
    ViewOfLog view;
    ActivityLog log(view, kConnectionToolsHead, clock_, time_format_);
    log.AddTimedRow(c.message);
    log.Render();
    const DisplayList& list = view.page.display_list();
    SCOPED_TRACE(Describe(list));
    // The search leaves out the trailing no-break space, and the whole text is compared next,
    // which proves the space belongs to the time run.
    const DisplayItem* time = FindText(list, "3:07:45 PM");
    const DisplayItem* words = FindText(list, c.words);
    ASSERT_TRUE(time && words);
    EXPECT_EQ(time->text, "3:07:45 PM\xA0");
    EXPECT_EQ(time->font, (FontKey{10, false}));  // font size 1
    EXPECT_EQ(time->rect.x, 0);
    EXPECT_EQ(words->text, c.words);
    EXPECT_EQ(words->font, (FontKey{10, true}));
    EXPECT_EQ(words->color, kBlack);
    EXPECT_EQ(words->rect.x, time->rect.right());  // the message column starts where the time ends
    EXPECT_EQ(words->baseline, time->baseline);
    // Plain rows have no coloured word and no separate closing space, so their checks end here.
    if (c.marked.empty()) continue;
    const DisplayItem* marked = FindText(list, c.marked);
    ASSERT_TRUE(marked);
    EXPECT_EQ(marked->text, c.marked);
    EXPECT_EQ(marked->color, c.color);
    EXPECT_TRUE(marked->font.bold);
    EXPECT_EQ(marked->rect.x, words->rect.right());
    EXPECT_EQ(marked->baseline, words->baseline);
    EXPECT_EQ(list.items.back().text, "\xA0");  // the closing space, black again
    EXPECT_EQ(list.items.back().color, kBlack);
  }
}

TEST_F(LogLayoutTest, NamesInPurpleAndBreaksInTheMessageCell) {
  // The name markup and a <BR> inside one message cell: the name stays on the first line, and the
  // break starts a second line at the same left edge.
  connection_.AddTimedRow(SuccessMessage("Pinging " + NameMarkup("mail.example.net") + "<BR>second line"));
  const DisplayList& list = Rendered(connection_);
  SCOPED_TRACE(Describe(list));
  const DisplayItem* name = FindText(list, "mail.example.net");
  const DisplayItem* first = FindText(list, "Pinging");
  const DisplayItem* second = FindText(list, "second line");
  ASSERT_TRUE(name && first && second);
  EXPECT_EQ(name->color, kPurple);
  EXPECT_EQ(name->baseline, first->baseline);
  EXPECT_EQ(second->rect.x, first->rect.x);
  EXPECT_GT(second->baseline, first->baseline);
}

// Builds the markup of the program's address list: it closes the row's font and cell, then opens a
// new cell holding a bordered 100% table with a bold heading row and one row per address.
std::string AddressTable(const std::vector<std::string>& addresses) {
  std::string message =
      "&nbsp;</font></TD><TD><table border=1 width=100%><tr><td><b><font size=1>IP Addresses on this system</font>"
      "</b></td></tr>";
  for (const auto& address : addresses) message += "<TR><TD><font size=1>" + address + "</font></TD></TR>";
  return message + "</table>&nbsp;</td>";
}

TEST_F(LogLayoutTest, AddressTableFillsTheMessageColumn) {
  connection_.AddSpacer();
  connection_.AddTimedRow(AddressTable({"192.168.0.10", "10.0.0.5"}));
  const DisplayList& list = Rendered(connection_);
  SCOPED_TRACE(Describe(list));
  const auto frames = Items(list, ItemKind::kFrame);
  ASSERT_EQ(frames.size(), 4u);  // three cells, then the table around them
  const DisplayItem& table = *frames.back();
  const DisplayItem* time = FindText(list, "3:07:45 PM");
  ASSERT_TRUE(time);
  // The nested table starts where the time text ends, which is the left edge of the message
  // column.
  EXPECT_EQ(table.rect.x, time->rect.right());
  EXPECT_EQ(table.rect.right(), kViewWidth - kRightMargin);  // a 100% table widens the log table
  const DisplayItem* heading = FindText(list, "IP Addresses on this system");
  const DisplayItem* first = FindText(list, "192.168.0.10");
  const DisplayItem* second = FindText(list, "10.0.0.5");
  ASSERT_TRUE(heading && first && second);
  EXPECT_TRUE(heading->font.bold);
  EXPECT_EQ(first->font, (FontKey{10, false}));
  EXPECT_LT(heading->baseline, first->baseline);
  EXPECT_LT(first->baseline, second->baseline);
  // Frames i = 0, 1 and 2 are matched in order with the heading, the first address and the second
  // address.
  for (std::size_t i = 0; i < 3; ++i) {  // each cell frame holds its text, inside the table
    const Rect& cell = frames[i]->rect;
    const DisplayItem* text = i == 0 ? heading : i == 1 ? first : second;
    EXPECT_GE(text->rect.y, cell.y);
    EXPECT_LE(text->rect.bottom(), cell.bottom());
    EXPECT_GT(cell.x, table.rect.x);
    EXPECT_LT(cell.right(), table.rect.right());
  }
  // The time sits level with the middle of the taller message cell.
  EXPECT_GT(time->rect.y, table.rect.y);
  EXPECT_LT(time->rect.bottom(), table.rect.bottom());
}

TEST_F(LogLayoutTest, AddressTableWithoutAddressesHoldsItsHeading) {
  connection_.AddTimedRow(AddressTable({}));
  const DisplayList& list = Rendered(connection_);
  // With no addresses, only the heading's cell frame and the table's own frame remain, so there
  // are two frames.
  EXPECT_EQ(Items(list, ItemKind::kFrame).size(), 2u) << Describe(list);
  EXPECT_TRUE(FindText(list, "IP Addresses on this system"));
}

TEST_F(LogLayoutTest, ProgressBarShowsItsPercentage) {
  ActivityLog cleaner(view_, kMailboxCleanerHead, clock_, time_format_);
  // One row text filled twice under the same key: the second replace overwrites the 0% row, so
  // only the 40% bar shows.
  const std::string row = cleaner.TimedRow(ProgressMessage("Downloading message headers"));
  cleaner.ReplaceKeyedRow(FillProgress(row, "0%"), "px2");
  cleaner.ReplaceKeyedRow(FillProgress(row, PercentText(40)), "px2");
  const DisplayList& list = Rendered(cleaner);
  SCOPED_TRACE(Describe(list));
  const auto fills = Items(list, ItemKind::kFill);
  // Two fills from the single row under px2: the grey strip first, then the green bar inside it.
  ASSERT_EQ(fills.size(), 2u);
  const DisplayItem& strip = *fills[0];
  const DisplayItem& bar = *fills[1];
  const DisplayItem* words = FindText(list, "Downloading message headers");
  ASSERT_TRUE(words);
  EXPECT_EQ(strip.color, kGrey);
  EXPECT_EQ(bar.color, kGreen);
  EXPECT_EQ(strip.rect.x, words->rect.x);
  EXPECT_EQ(strip.rect.right(), kViewWidth - kRightMargin);
  EXPECT_GE(strip.rect.y, words->rect.bottom());  // below the words, after the line break
  // Inside the strip: cell spacing 2 and padding 1 on each side.
  EXPECT_EQ(bar.rect.x, strip.rect.x + 3);
  EXPECT_EQ(bar.rect.y, strip.rect.y + 3);
  EXPECT_EQ(bar.rect.bottom(), strip.rect.bottom() - 3);
  // The bar takes 40% of the strip's inner width: a strip 300 wide gives (300 - 6) * 40 / 100 =
  // 117 after integer division.
  EXPECT_EQ(bar.rect.width, (strip.rect.width - 6) * 40 / 100);
}

TEST_F(LogLayoutTest, EmptyBarAndFullBar) {
  // Each case gets its own view and log, so the two bars never share a page and each list holds
  // exactly two fills.
  for (const auto& [percent, expect_full] : {std::pair{"0%", false}, std::pair{"100%", true}}) {
    ViewOfLog view;
    ActivityLog cleaner(view, kMailboxCleanerHead, clock_, time_format_);
    cleaner.AddKeyedRow(FillProgress(cleaner.TimedRow(ProgressMessage("Marking messages for deletion")), percent),
                        "px3");
    cleaner.Render();
    const auto fills = Items(view.page.display_list(), ItemKind::kFill);
    ASSERT_EQ(fills.size(), 2u);
    if (expect_full) {
      // At 100%, the bar spans the whole strip except its 3-pixel inset on each side.
      EXPECT_EQ(fills[1]->rect.width, fills[0]->rect.width - 6);
    } else {
      EXPECT_LT(fills[1]->rect.width, 8);  // only the no-break space inside it
    }
  }
}

TEST_F(LogLayoutTest, LongMessagesWrapInsideTheirCell) {
  // At 200 pixels, the message column is what remains of 190 after the time cell, so the twelve
  // words need several lines.
  view_.page.Resize(200, 300);
  connection_.AddTimedRow(PlainMessage("one two three four five six seven eight nine ten eleven twelve"));
  const DisplayList& list = Rendered(connection_);
  SCOPED_TRACE(Describe(list));
  const DisplayItem* time = FindText(list, "PM");
  ASSERT_TRUE(time);
  EXPECT_EQ(time->text, "3:07:45 PM\xA0");  // the time cell never wraps
  int lines = 0;
  for (const auto* item : Items(list, ItemKind::kText)) {
    // Skips the time, and any head text in another font size, so that only the 10-pixel message
    // runs count as wrapped lines.
    if (item == time || item->font.size_px != 10) continue;
    ++lines;
    EXPECT_GE(item->rect.x, time->rect.right());
    EXPECT_LE(item->rect.right(), 200 - kRightMargin);
  }
  EXPECT_GE(lines, 3);
}

// After each render the page scrolls to its bottom, or to 5000 when the bottom lies further down.
TEST_F(LogLayoutTest, ScrollsToFiveThousandPixelsOrTheBottom) {
  connection_.Render();
  EXPECT_EQ(view_.page.scroll_y(), 0);  // shorter than the view

  for (int i = 0; i < 20; ++i) connection_.AddTimedRow(PlainMessage("row"));
  connection_.Render();
  EXPECT_GT(view_.page.MaxScroll(), 0);
  EXPECT_EQ(view_.page.scroll_y(), view_.page.MaxScroll());  // the end of the log shows

  for (int i = 0; i < 600; ++i) connection_.AddTimedRow(PlainMessage("row"));
  connection_.Render();
  // With 620 rows the page's maximum scroll passes 5000, so the cap applies instead of the bottom.
  EXPECT_GT(view_.page.MaxScroll(), 5000);
  EXPECT_EQ(view_.page.scroll_y(), 5000);  // not the very end
}

using kx::test::ErrorPage;

class ErrorPageTest : public ::testing::Test {
 protected:
  // The view is 200 high, while the error page's own height is 15 + 150 + 15 = 180, so the whole
  // page fits.
  ErrorPageTest() { page_.Resize(kViewWidth, 200); }
  ApproxTextMeasurer measurer_;
  HtmlPage page_{measurer_};
};

TEST_F(ErrorPageTest, FoundCodeShowsBoxGapAndAdvice) {
  // &#x22; is the character reference for a double quote; the checks below find it as a literal
  // quote on both sides of the phrase.
  page_.SetPage(ErrorPage("645",
                          "Internal authentication error.<BR>You need to remove the option to &#x22;require encrypted "
                          "password&#x22; in the Dialup connection settings."));
  const DisplayList& list = page_.display_list();
  SCOPED_TRACE(Describe(list));
  EXPECT_EQ(page_.document().title(), "Error Code Display");
  EXPECT_EQ(list.background, (Color{0x8A, 0xB5, 0xE0}));
  EXPECT_EQ(list.height, 15 + 150 + 15);  // the division is 150 high, in the default margins
  const DisplayItem* code = FindText(list, "Error:");
  ASSERT_TRUE(code);
  EXPECT_EQ(code->text, "Error: 645\xA0");
  EXPECT_EQ(code->color, kRed);
  EXPECT_EQ(code->font, (FontKey{16, true}));
  const auto frames = Items(list, ItemKind::kFrame);
  ASSERT_EQ(frames.size(), 2u);  // the bordered box: its cell, then the table
  const Rect& box = frames[1]->rect;
  EXPECT_EQ(box.x, 10);
  EXPECT_EQ(box.y, 15);
  // "Error: 645" fits in this width, while in the not-found case the box grows past its text
  // instead of wrapping.
  EXPECT_EQ(box.width, 110);
  EXPECT_GT(code->rect.x, box.x);
  EXPECT_LT(code->rect.right(), box.right());
  const DisplayItem* title = FindText(list, "Internal authentication error.");
  const DisplayItem* quoted = FindText(list, "\"require");
  ASSERT_TRUE(title && quoted);
  EXPECT_EQ(title->rect.x, box.right() + 20);  // after the 20-pixel gap
  EXPECT_EQ(title->rect.y, box.y);             // the advice starts at the top
  // The closing reference also turns into a quote, attached to the word before it.
  EXPECT_NE(FindText(list, "password\""), nullptr);
}

TEST_F(ErrorPageTest, NotFoundShowsTheNotFoundTexts) {
  page_.SetPage(ErrorPage("Not found",
                          "No information found for the error code you entered.&nbsp; Please go back and try "
                          "looking up a different error."));
  const DisplayList& list = page_.display_list();
  SCOPED_TRACE(Describe(list));
  const DisplayItem* code = FindText(list, "Error:");
  const DisplayItem* advice = FindText(list, "No information found");
  ASSERT_TRUE(code && advice);
  EXPECT_EQ(code->text, "Error: Not found\xA0");  // the box never wraps: it grows to hold the words
  const Rect& box = Items(list, ItemKind::kFrame).back()->rect;
  // The box must hold the unwrapped code text with at least 6 more pixels around it.
  EXPECT_GE(box.width, code->rect.width + 6);
  EXPECT_EQ(advice->rect.x, box.right() + 20);
  // The end of the advice, after the &nbsp;, still appears in the layout.
  EXPECT_TRUE(FindText(list, "error."));
}

}  // namespace
}  // namespace kx::html
