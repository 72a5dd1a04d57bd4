// The error lookup over the program's own template and advice texts: which code finds which text,
// how it is shown, and the page that the HTML engine makes of it.

#include "ui/itools/error_lookup.h"

#include <gtest/gtest.h>

#include "program_resources.h"
#include "ui/forms/html/html_page.h"

using namespace std::string_literals;

namespace kx::test {
namespace {

class ErrorLookup : public ::testing::Test {
 protected:
  void SetUp() override { LoadErrorLookupResources(resources_); }
  std::string Advice(const char* type, int id) { return resources_.Load(std::string(type), id).value(); }
  FakeResources resources_;
};

TEST_F(ErrorLookup, DialUpCodesAreReadFromTheStartAndRoundedHalfToEven) {
  struct Case {
    const char* typed;
    int code;
    bool found;
  } cases[] = {
      {"691", 691, true},    {"  691  ", 691, true},
      {"691abc", 691, true}, {"691.4", 691, true},
      {"690.5", 690, false}, {"691.5", 692, false},
      {"620", 620, false},   {"", 0, false},
      {"abc691", 0, false},  {"99999999999999999999", 0, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    EXPECT_EQ(DialUpCodeOf(c.typed), c.code);
    const ErrorPage page = DialUpErrorPage(resources_, c.typed);
    EXPECT_EQ(page.found, c.found);
    if (c.found) {
      const std::string advice = Advice("DUNERROR", c.code);
      EXPECT_EQ(page.page, FillErrorPage(Advice("ERRORDISP", 102), TwelvePointSpan(std::to_string(c.code)),
                                         PrepareAdviceText(advice)));
    }
  }
}

TEST_F(ErrorLookup, MailCodesAreFoundUpperCasedAndShownWithALowerCaseX) {
  struct Case {
    const char* typed;
    int id;  // 0: not found
    const char* shown;
  } cases[] = {
      {"0x800ccc0d", 213, "0x800CCC0D"},
      {" 0X800CCC79 ", 279, "0x800CCC79"},
      {"0X800CCC92", 292, "0x800CCC92"},
      {"0x800CCC03", 203, "0x800CCC03"},
      {"550", 550, "550"},
      {"553", 553, "553"},
      {"800CCC0D", 0, ""},
      {"0x800CCC0", 0, ""},
      {"", 0, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    const auto code = MailErrorCodeOf(c.typed);
    const ErrorPage page = MailErrorPage(resources_, c.typed);
    ASSERT_EQ(code.has_value(), c.id != 0);
    EXPECT_EQ(page.found, c.id != 0);
    if (!code) continue;
    EXPECT_EQ(code->resource_id, c.id);
    EXPECT_EQ(code->shown, c.shown);
    EXPECT_NE(page.page.find("Error: <span style='font-size: 12pt;'>" + std::string(c.shown) + "</span>&nbsp;"),
              std::string::npos);
  }
}

TEST_F(ErrorLookup, EveryKnownCodeHasItsText) {
  for (int code : {619, 629, 630, 633, 645, 650, 676, 678, 680, 691, 718}) {
    EXPECT_TRUE(DialUpErrorPage(resources_, std::to_string(code)).found) << code;
  }
  // The titles stand before the first break, as stored.
  EXPECT_TRUE(Advice("DUNERROR", 619).starts_with("The port is disconnected.<BR>"));
  EXPECT_TRUE(Advice("MAILERROR", 279).starts_with("Mail server name is not correct or it needs SMTP authentication."));
  EXPECT_EQ(Advice("MAILERROR", 550), Advice("MAILERROR", 553));
}

TEST_F(ErrorLookup, AStoredTextIsMadeFitForTheScriptString) {
  EXPECT_EQ(PrepareAdviceText("Say \"yes\"\r\nnow\r\n\r\n\0\0"s),
            "<span style='font-size: 12pt;'>Say &#x22;yes&#x22;now</span>");
  // A lone CR or LF stays; only the pair goes.
  EXPECT_EQ(PrepareAdviceText("a\rb\nc"), "<span style='font-size: 12pt;'>a\rb\nc</span>");
  // "****" goes first: a code holding the word "errcode" would otherwise be filled twice.
  EXPECT_EQ(FillErrorPage("[errcode|****|****]", "E", "A errcode"), "[E|A E|A E]");
}

TEST_F(ErrorLookup, NotFoundPageCarriesTheNotFoundTexts) {
  const ErrorPage page = DialUpErrorPage(resources_, "620");
  EXPECT_NE(page.page.find("Error: <span style='font-size: 12pt;'>Not found</span>&nbsp;"), std::string::npos);
  EXPECT_NE(page.page.find("<td><span style='font-size: 12pt;'>No information found for the error code you entered."
                           "&nbsp; Please go back and try looking up a different error.</span></td>"),
            std::string::npos);
}

// The quotes of the 645 text reach the page as quotes, and the script string that carries the
// text into the division is not cut short by them.
TEST_F(ErrorLookup, QuotedTextLeavesTheScriptStringWhole) {
  html::ApproxTextMeasurer measurer;
  html::HtmlPage page(measurer);
  page.Resize(331, 223);
  page.SetPage(DialUpErrorPage(resources_, "645").page);
  std::string shown;
  for (const auto& item : page.display_list().items) {
    if (item.kind == html::ItemKind::kText) shown += item.text + " ";
  }
  EXPECT_NE(shown.find("Error: 645"), std::string::npos) << shown;
  EXPECT_NE(shown.find("\"require"), std::string::npos) << shown;
  EXPECT_NE(shown.find("password\""), std::string::npos) << shown;
  EXPECT_NE(shown.find("settings."), std::string::npos) << shown;  // the text's last word
}

}  // namespace
}  // namespace kx::test
