/*
 * Tests ActivityLog, which keeps a list of HTML table rows and hands a whole page to a PageView
 * only when Render is called: one of the fixed heads, the rows in order, then a fixed tail that
 * scrolls to the bottom. A RecordingView keeps every page shown, and a FakeClock with
 * FakeTimeFormat stamps the time cells. Rows are spacers, timed rows or keyed rows; a keyed row
 * can be removed or replaced by its key, and adding a key already present changes nothing. The
 * helpers for escaping outside text, percent text, progress fill and plain-text lines are checked
 * directly.
 */
#include "log/activity_log.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "log/log_page.h"
#include "log/log_rows.h"
#include "log/log_text.h"
#include "support/fake_platform.h"
#include "support/fake_time_format.h"

namespace kx {
namespace {

// Keeps every page shown, so tests can count renders and compare the last page.
class RecordingView : public PageView {
 public:
  void ShowPage(const std::string& page) override { pages.push_back(page); }
  std::vector<std::string> pages;
};

// Tail written after the rows under every head: it closes the table, sets an anchor named bottom
// and scrolls to y 5000.
constexpr char kTail[] =
    "</table><a name='bottom'></a><script language='javascript'>\r\n<!--\r\nscrollTo(0,5000);\r\n-->\r\n"
    "</script></body></html>";

class ActivityLogTest : public ::testing::Test {
 protected:
  // 15 * 3600 + 7 * 60 + 45 = 54465 seconds after midnight.
  ActivityLogTest() { clock_.start_seconds = 15 * 3600 + 7 * 60 + 45; }  // 3:07:45 PM

  std::string Row(const std::string& inside) { return "<TR>" + inside + "</TR>"; }
  std::string Timed(const std::string& time, const std::string& message) {
    // Opens the time cell of a timed row; the message fragment that follows closes that cell
    // itself with "&nbsp;</font></TD>".
    return Row("<TD nowrap><font size=1>" + time + message);
  }

  test::FakeClock clock_;
  test::FakeTimeFormat time_format_;
  RecordingView view_;
  // Declared after view_, clock_ and time_format_, so those members are already constructed when
  // the log takes them.
  ActivityLog log_{view_, kConnectionToolsHead, clock_, time_format_};
};

TEST_F(ActivityLogTest, FreshLogRendersHeadEmptyTableAndTail) {
  for (const std::string_view head : {kConnectionToolsHead, kEmailTestHead, kMailboxCleanerHead}) {
    RecordingView view;
    ActivityLog log(view, head, clock_, time_format_);
    log.Render();
    ASSERT_EQ(view.pages.size(), 1u);
    // A fresh log renders the head immediately followed by the tail, with no rows between them.
    EXPECT_EQ(view.pages[0], std::string(head) + kTail);
  }
  // Pins the connection tools head byte for byte.
  EXPECT_EQ(std::string(kConnectionToolsHead),
            "<Head><STYLE>BODY{ scrollbar-3dlight-color:505065; scrollbar-arrow-color:9292A5; "
            "scrollbar-base-color:6C6C86; scrollbar-darkshadow-color:505065; scrollbar-face-color:6C6C86; "
            "scrollbar-highlight-color:9292A5; scrollbar-shadow-color:9292A5;}</STYLE><Title>Connections Tool "
            "Actions</title></head><body class=scroll bgcolor=#C5C5E0 leftmargin=0 topmargin=0><font size=2><b>"
            "<center>Welcome to the Connection Tools</b><BR>Please select a Tool using one of the buttons on the "
            "left.<BR></font></center><table border=0 cellspacing=0 cellpadding=0>");
}

TEST_F(ActivityLogTest, HeadIsChosenByControlName) {
  EXPECT_EQ(HeadForLogControl("edht"), kEmailTestHead);
  EXPECT_EQ(HeadForLogControl("cdht"), kMailboxCleanerHead);
  // A control name other than "edht" or "cdht" gives an empty head.
  EXPECT_TRUE(HeadForLogControl("dht").empty());
  EXPECT_NE(kEmailTestHead.find("Welcome to the Email Account Tester.<BR>"), std::string_view::npos);
  EXPECT_NE(kMailboxCleanerHead.find("then select '<b>Login</b>'<BR><table"), std::string_view::npos);
}

TEST_F(ActivityLogTest, AddingRowsDoesNotRender) {
  log_.AddSpacer();
  log_.AddTimedRow(PlainMessage("Connection Test Started"));
  // Adding rows only changes the row list; a page appears only on Render.
  EXPECT_TRUE(view_.pages.empty());
  log_.Render();
  EXPECT_EQ(view_.pages.size(), 1u);
}

TEST_F(ActivityLogTest, TwoActionsEachBeginWithTheirSpacer) {
  log_.AddSpacer();
  log_.AddTimedRow(PlainMessage("Connection Test Started"));
  log_.Render();
  // The clock moves 3:07:45 to 3:07:47, and the 60 s sleep below to 3:08:47. Each row keeps the
  // time of its adding, so the first row still reads 3:07:45 on the third page.
  clock_.Sleep(std::chrono::seconds(2));
  log_.AddTimedRow(SuccessMessage("Default gateway found"));
  log_.AddTimedRow(PlainMessage("Connection Test Completed"));
  log_.Render();
  clock_.Sleep(std::chrono::seconds(60));
  log_.AddSpacer();
  log_.AddTimedRow(PlainMessage("DHCP Release and Renew Started"));
  log_.AddTimedRow(FailureMessage("Unable to perform DHCP Release"));
  log_.Render();

  // A spacer spans both columns with a non-breaking space and has no time cell.
  const std::string spacer = "<TR><TD colspan=2 nowrap>&nbsp;</TD></TR>";
  const std::string expected =
      std::string(kConnectionToolsHead) + spacer +
      Timed("3:07:45 PM", "&nbsp;</font></TD><TD><font size=1><b>Connection Test Started&nbsp;</b></font></td>") +
      Timed("3:07:47 PM",
            "&nbsp;</font></TD><TD><font size=1><b>Default gateway found - <font color='green'>Success</font>"
            "&nbsp;</b></font></td>") +
      Timed("3:07:47 PM", "&nbsp;</font></TD><TD><font size=1><b>Connection Test Completed&nbsp;</b></font></td>") +
      spacer +
      Timed("3:08:47 PM",
            "&nbsp;</font></TD><TD><font size=1><b>DHCP Release and Renew Started&nbsp;</b></font></td>") +
      Timed("3:08:47 PM",
            "&nbsp;</font></TD><TD><font size=1><b>Unable to perform DHCP Release - <font color='red'>Failed</font>"
            "&nbsp;</b></font></td>") +
      kTail;
  ASSERT_EQ(view_.pages.size(), 3u);
  // Each render writes the whole page with every row so far, so the last page also holds the first
  // action.
  EXPECT_EQ(view_.pages.back(), expected);
}

TEST_F(ActivityLogTest, ProgressRowEndsUpOnceAndLast) {
  ActivityLog log(view_, kMailboxCleanerHead, clock_, time_format_);
  // TimedRow only builds the fragment without adding it; the bar width is left as the placeholder
  // "---%" for FillProgress.
  const std::string progress = log.TimedRow(ProgressMessage("Downloading list of messages"));
  ASSERT_NE(progress.find("width=---%>"), std::string::npos);

  // AddKeyedRow returns true only when the key is not yet present.
  ASSERT_TRUE(log.AddKeyedRow(FillProgress(progress, "0%"), "px1"));
  log.AddTimedRow(PlainMessage("Determining number of messages"));
  EXPECT_FALSE(log.AddKeyedRow(FillProgress(progress, "40%"), "px1"));  // present: nothing changes
  // Removing and adding again moves the keyed row to the end of the list.
  ASSERT_TRUE(log.RemoveRow("px1"));
  ASSERT_TRUE(log.AddKeyedRow(FillProgress(progress, "40%"), "px1"));
  log.AddTimedRow(PlainMessage("between updates"));
  // The replacement holds the 100% fill and ends up after "between updates", so the progress row
  // is last; the 0% and 40% versions are gone from the page.
  log.ReplaceKeyedRow(FillProgress(progress, "100%"), "px1");
  log.Render();

  const std::string bar =
      "<BR><table border=0 width=100% height=5 bgcolor='#C0C0C0'><tr><td><table border=0 cellspacing=0 "
      "cellpadding=0 height=5 width=100%><tr><td height=5 bgcolor='green'><span style='font-size:6pt'>&nbsp;"
      "</span></td></tr></table></td></tr></table>";
  const std::string expected =
      std::string(kMailboxCleanerHead) +
      Timed("3:07:45 PM",
            "&nbsp;</font></TD><TD><font size=1><b>Determining number of messages&nbsp;</b></font></td>") +
      Timed("3:07:45 PM", "&nbsp;</font></TD><TD><font size=1><b>between updates&nbsp;</b></font></td>") +
      Timed("3:07:45 PM",
            "&nbsp;</font></TD><TD><font size=1><b>Downloading list of messages" + bar + "&nbsp;</b></font></td>") +
      kTail;
  EXPECT_EQ(view_.pages.back(), expected);
  // The keyed row was added three times but counts once.
  EXPECT_EQ(log.RowCount(), 3u);
}

TEST_F(ActivityLogTest, RemovingAnAbsentKeyFailsAndChangesNothing) {
  log_.AddTimedRow(PlainMessage("kept"));
  const std::string before = log_.PageText();
  EXPECT_FALSE(log_.RemoveRow("px2"));
  EXPECT_FALSE(log_.RemoveRow(""));  // unkeyed rows can never be removed
  EXPECT_EQ(log_.PageText(), before);

  ASSERT_TRUE(log_.AddKeyedRow("<TD>a</TD>", "px2"));
  ASSERT_TRUE(log_.AddKeyedRow("<TD>b</TD>", "px3"));
  EXPECT_TRUE(log_.RemoveRow("px2"));
  EXPECT_FALSE(log_.RemoveRow("px2"));
  // Keyed rows are wrapped in TR tags as given, with no time cell added.
  EXPECT_NE(log_.PageText().find("<TR><TD>b</TD></TR>"), std::string::npos);
  EXPECT_EQ(log_.PageText().find("<TD>a</TD>"), std::string::npos);
}

TEST_F(ActivityLogTest, EmailAndCleanerLogsOfOneWindowStayApart) {
  RecordingView email_view;
  RecordingView cleaner_view;
  ActivityLog email(email_view, HeadForLogControl("edht"), clock_, time_format_);
  ActivityLog cleaner(cleaner_view, HeadForLogControl("cdht"), clock_, time_format_);
  email.AddSpacer();
  email.AddTimedRow(PlainMessage("Email Test Started"));
  cleaner.AddKeyedRow(cleaner.TimedRow(PlainMessage("Cleaner row")), "px1");
  email.Render();
  cleaner.Render();
  EXPECT_EQ(email_view.pages.back().find("Cleaner row"), std::string::npos);
  EXPECT_EQ(cleaner_view.pages.back().find("Email Test Started"), std::string::npos);
  EXPECT_EQ(cleaner_view.pages.back().rfind(kMailboxCleanerHead, 0), 0u);
  EXPECT_FALSE(email.RemoveRow("px1"));  // keys belong to one log
  // The spacer and one timed row.
  EXPECT_EQ(email.RowCount(), 2u);
  EXPECT_EQ(cleaner.RowCount(), 1u);
}

TEST(LogRowsTest, OutsideTextCannotChangeTheMarkup) {
  // Ordinary names pass unchanged.
  EXPECT_EQ(NameMarkup("mail.example.net"), "<font color='purple'>mail.example.net</font>");
  EXPECT_EQ(NameMarkup("192.168.0.1"), "<font color='purple'>192.168.0.1</font>");
  EXPECT_EQ(EscapeHtml("Local Area Connection 2"), "Local Area Connection 2");
  // Markup characters become entities.
  EXPECT_EQ(NameMarkup("<b>x</b>"), "<font color='purple'>&lt;b&gt;x&lt;/b&gt;</font>");
  // Each of the five characters &, <, >, double and single quote becomes its entity.
  EXPECT_EQ(EscapeHtml("-ERR \"bad\" & 'worse'"), "-ERR &quot;bad&quot; &amp; &#39;worse&#39;");
}

TEST_F(ActivityLogTest, TimeTextFromTheRegionalFormatCannotChangeTheMarkup) {
  // The user sets the separators and designators of the regional format.
  class UserTimeFormat : public TimeFormat {
   public:
    // Ignores the time and returns whatever text is set, so each row takes the text set when it
    // was added.
    std::string Format(const TimeOfDay&) const override { return text; }
    std::string text;
  } user_format;
  ActivityLog log(view_, kEmailTestHead, clock_, user_format);
  user_format.text = "15.07.45 <b>Uhr</b> & 'so'";
  log.AddTimedRow(PlainMessage("Email Test Started"));
  user_format.text = "3:07:45 PM";
  log.AddTimedRow(PlainMessage("Email Test Completed"));
  log.Render();
  const std::string& page = view_.pages.back();
  // Time text from the format is escaped like any outside text before "&nbsp;</font>" closes the
  // cell.
  EXPECT_NE(page.find("<TR><TD nowrap><font size=1>15.07.45 &lt;b&gt;Uhr&lt;/b&gt; &amp; &#39;so&#39;&nbsp;</font>"),
            std::string::npos);
  EXPECT_NE(page.find("<TR><TD nowrap><font size=1>3:07:45 PM&nbsp;</font>"), std::string::npos);
}

TEST(LogRowsTest, PercentTextAsTheBarWidth) {
  EXPECT_EQ(PercentText(0), "0%");
  // The width is written with 15 significant digits and no trailing zeros, so 100/3 gives
  // 33.3333333333333 and three thirds give 100.
  EXPECT_EQ(PercentText(100.0 / 3 * 1), "33.3333333333333%");
  EXPECT_EQ(PercentText(100.0 / 3 * 2), "66.6666666666667%");
  EXPECT_EQ(PercentText(100.0 / 3 * 3), "100%");
  EXPECT_EQ(PercentText(40), "40%");
  // Every "---%" is replaced; text without one is returned unchanged.
  EXPECT_EQ(FillProgress("a---%b---%", "7%"), "a7%b7%");
  EXPECT_EQ(FillProgress("none", "7%"), "none");
}

// What a customer reads out: one line per row, markup gone, verdicts and percentages kept.
TEST(LogTextTest, RowsAsPlainLines) {
  // An address table becomes its title, a colon, then the addresses joined by ", "; a table with
  // no addresses gives only the title.
  const std::string address_table =
      "&nbsp;</font></TD><TD><table border=1 width=100%><tr><td><b><font size=1>IP Addresses on this system</font>"
      "</b></td></tr><TR><TD><font size=1>192.168.1.101</font></TD></TR><TR><TD><font size=1>10.0.0.7</font></TD>"
      "</TR></table>&nbsp;</td>";
  const std::string empty_table =
      "&nbsp;</font></TD><TD><table border=1 width=100%><tr><td><b><font size=1>IP Addresses on this system</font>"
      "</b></td></tr></table>&nbsp;</td>";
  const std::string timed = "<TD nowrap><font size=1>9:00:01 AM";
  const struct {
    std::string fragment;
    std::string line;
  } cases[] = {
      {std::string(kSpacerRow), ""},
      {timed + PlainMessage("Connection Test Started"), "9:00:01 AM\tConnection Test Started"},
      {timed + SuccessMessage("DNS Server " + NameMarkup("192.168.1.1") + " is reachable"),
       "9:00:01 AM\tDNS Server 192.168.1.1 is reachable - Success"},
      {timed + FailureMessage("Setting Primary DNS for<BR>\"" + EscapeHtml("R&D <lab>") + "\""),
       "9:00:01 AM\tSetting Primary DNS for \"R&D <lab>\" - Failed"},
      {timed + address_table, "9:00:01 AM\tIP Addresses on this system: 192.168.1.101, 10.0.0.7"},
      {timed + empty_table, "9:00:01 AM\tIP Addresses on this system"},
      {timed + FillProgress(PlainMessage("Downloading") + std::string(kProgressBar), "40%"),
       "9:00:01 AM\tDownloading 40%"},
      {timed + FillProgress(ProgressMessage("Deleting messages"), "33.3333333333333%"),
       "9:00:01 AM\tDeleting messages 33.3333333333333%"},
      {timed + PlainMessage("-ERR &#39;no&#39; &quot;such&quot; user"), "9:00:01 AM\t-ERR 'no' \"such\" user"},
  };
  // A spacer gives an empty line; other rows give time, a tab, then the text with tags dropped,
  // <BR> turned into a space, entities decoded, " - Success" or " - Failed" appended, and a
  // progress fill appended after a space.
  for (const auto& c : cases) EXPECT_EQ(PlainTextOfRow(c.fragment), c.line) << c.fragment;
}

TEST_F(ActivityLogTest, PlainTextHasALinePerRowAndReleasedRowsAreGone) {
  log_.AddSpacer();
  log_.AddTimedRow(PlainMessage("Connection Test Started"));
  log_.AddTimedRow(FailureMessage("Default Gateway not Found"));
  // Every row ends in CRLF, so the spacer alone makes the leading "\r\n".
  EXPECT_EQ(log_.PlainText(),
            "\r\n3:07:45 PM\tConnection Test Started\r\n3:07:45 PM\tDefault Gateway not Found - Failed\r\n");
  // ReleaseRows empties the row list, leaving no lines and a page of only head and tail.
  log_.ReleaseRows();
  EXPECT_EQ(log_.PlainText(), "");
  EXPECT_EQ(log_.PageText(), std::string(kConnectionToolsHead) + kTail);
}

}  // namespace
}  // namespace kx
