// The HTML subset against damaged pages: real log and error pages mutated at random (a fixed
// seed, so a failure repeats), and a few hostile shapes made on purpose. Nothing may crash, hang
// or grow beyond the input's proportion. The same step runs under libFuzzer (html_fuzzer).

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
#include "support/fuzzing.h"
#include "ui/forms/html/html_fuzz_step.h"

namespace kx::test {
namespace {

class KeepPage : public PageView {
 public:
  void ShowPage(const std::string& text) override { page = text; }
  std::string page;
};

std::vector<std::string> SeedPages() {
  kx::test::FakeClock clock;
  kx::test::FakeTimeFormat time_format;
  std::vector<std::string> seeds;
  for (const std::string_view head : {kConnectionToolsHead, kEmailTestHead, kMailboxCleanerHead}) {
    KeepPage view;
    ActivityLog log(view, head, clock, time_format);
    log.AddSpacer();
    log.AddTimedRow(PlainMessage("Connection Test Started"));
    log.AddTimedRow(SuccessMessage("Pinging " + NameMarkup("mail.example.net") + "<BR>again"));
    log.AddTimedRow(FailureMessage("Unable to perform DHCP Renew"));
    log.AddTimedRow(
        "&nbsp;</font></TD><TD><table border=1 width=100%><tr><td><b><font size=1>IP Addresses on this system"
        "</font></b></td></tr><TR><TD><font size=1>192.168.0.10</font></TD></TR></table>&nbsp;</td>");
    log.AddKeyedRow(FillProgress(log.TimedRow(ProgressMessage("Downloading list of messages")), "40%"), "px1");
    log.Render();
    seeds.push_back(view.page);
  }
  std::ifstream file(KX_RESOURCES_DIR "/errordisp.html", std::ios::binary);
  std::stringstream text;
  text << file.rdbuf();
  seeds.push_back(text.str());
  return seeds;
}

// The pages of the running program (every log head, each row shape, the error page) and the
// corpus, then a fixed number of seeded mutations of them.
TEST(HtmlFuzzTest, MutatedPagesStayWithinBounds) {
  ShortFuzzRun run;
  run.extra_seeds = SeedPages();
  run.corpus = KX_FUZZ_DIR "/fuzz_corpus";
  run.dictionary = KX_FUZZ_DIR "/html_fuzz.dict";
  run.runs = 3000;
  run.largest = 1 << 16;
  EXPECT_EQ(RunShortFuzz(FuzzHtmlPage, run), "");
}

TEST(HtmlFuzzTest, HostileShapes) {
  auto repeat = [](std::string_view part, int times) {
    std::string text;
    for (int i = 0; i < times; ++i) text += part;
    return text;
  };
  const std::string cases[] = {
      repeat("<b>", 100000),
      repeat("</b>", 100000),
      repeat("<b><i><u><font>", 2000) + repeat("</b>x", 20000),
      repeat("<table><tr><td>", 30000) + "deep",
      repeat("<center><b>", 5000) + repeat("</b>y", 5000),
      "<table><tr>" + repeat("<td colspan=100000>x", 3000) + "</table>",
      "<table>" + repeat("<tr><td colspan=256>z", 3000) + "</table>",
      "<div id=d></div><script>" + repeat("d.innerHTML=\"<div id=d>" + repeat("<b>", 50) + "</div>\";", 2000) +
          "</script>",
      "<script>" + repeat("x", 100000),
      "<!--" + repeat("-", 100000),
      repeat("&#x" + repeat("9", 50), 1000),
      "<table width=100%><tr><td width=100%><table width=999%><tr><td nowrap>" + repeat("word ", 5000),
      std::string(70000, '<'),
      std::string("\0\xff<\0b>\0", 8),
  };
  // Linear work: a quadratic path over these takes minutes, and the test's time limit ends it.
  for (const auto& page : cases) EXPECT_EQ(FuzzHtmlPage(page), "") << page.substr(0, 80);
}

}  // namespace
}  // namespace kx::test
