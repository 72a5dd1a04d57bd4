// The HTML subset against damaged pages: real log and error pages mutated at random (a fixed
// seed, so a failure repeats), and a few hostile shapes made on purpose. Nothing may crash, hang
// or grow beyond the input's proportion. The same step runs under libFuzzer (html_fuzz_target).

#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "log/activity_log.h"
#include "log/log_page.h"
#include "log/log_rows.h"
#include "support/fake_platform.h"
#include "support/fake_time_format.h"
#include "ui/forms/html/html_fuzz_one.h"

namespace kx::html::test {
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

constexpr const char* kDictionary[] = {
    "<table>",
    "</table>",
    "<tr>",
    "</tr>",
    "<td>",
    "</td>",
    "<td colspan=300 nowrap width=110>",
    "<b>",
    "</b>",
    "<font size=7 color=red>",
    "</font>",
    "<center>",
    "</center>",
    "<div id=flttgt style='height:99999'>",
    "</div>",
    "<br>",
    "<span style='font-size:400pt'>",
    "&#x",
    "&#",
    "&nbsp",
    "&amp;",
    "<script>",
    "</script>",
    "<!--",
    "-->",
    "flttgt.innerHTML=\"",
    "\\\"",
    "\"",
    "'",
    "scrollTo(0,",
    "width=100%",
    "width=-5",
    "cellspacing=1000",
    "<",
    ">",
    "=",
    "\\u00",
    "<title>",
    "<table border=100 width=999999>",
};

std::string Mutate(std::string page, const std::vector<std::string>& seeds, std::mt19937& random) {
  constexpr std::size_t kLargest = 1 << 16;
  auto pick = [&random](std::size_t n) {
    return n == 0 ? 0 : std::uniform_int_distribution<std::size_t>(0, n - 1)(random);
  };
  const int steps = 1 + static_cast<int>(pick(8));
  for (int step = 0; step < steps; ++step) {
    const std::size_t at = pick(page.size() + 1);
    switch (pick(5)) {
      case 0:
        if (!page.empty()) page[pick(page.size())] = static_cast<char>(pick(256));
        break;
      case 1: page.insert(at, kDictionary[pick(std::size(kDictionary))]); break;
      case 2: page.erase(at, pick(64)); break;
      case 3: {
        const std::string part = page.substr(at, pick(256));
        const int copies = 1 + static_cast<int>(pick(40));
        for (int i = 0; i < copies && page.size() + part.size() < kLargest; ++i) page.insert(at, part);
        break;
      }
      default: {
        const std::string& other = seeds[pick(seeds.size())];
        const std::size_t from = pick(other.size());
        page.insert(at, other.substr(from, pick(512)));
        break;
      }
    }
  }
  if (page.size() > kLargest) page.resize(kLargest);
  return page;
}

TEST(HtmlFuzzTest, MutatedPagesStayWithinBounds) {
  const std::vector<std::string> seeds = SeedPages();
  for (const auto& seed : seeds) ASSERT_EQ(FuzzOnePage(seed), "");
  std::mt19937 random(20240611);
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(4);
  int runs = 0;
  std::string page = seeds[0];
  while (runs < 20000 && std::chrono::steady_clock::now() < deadline) {
    // Mostly keep mutating the same page, now and then start again from a seed.
    if (runs % 16 == 0) page = seeds[static_cast<std::size_t>(runs / 16) % seeds.size()];
    page = Mutate(std::move(page), seeds, random);
    const std::string problem = FuzzOnePage(page);
    ASSERT_EQ(problem, "") << "after " << runs << " runs, page:\n" << page;
    ++runs;
  }
  RecordProperty("runs", runs);
  EXPECT_GT(runs, 100);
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
  for (const auto& page : cases) {
    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(FuzzOnePage(page), "") << page.substr(0, 80);
    const auto seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    EXPECT_LT(seconds, 5.0) << page.substr(0, 80);  // linear work; a quadratic path takes minutes
  }
}

}  // namespace
}  // namespace kx::html::test
