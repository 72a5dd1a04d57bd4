// A log page of many rows: building its text, parsing it and laying it out. Render rebuilds and
// reparses the whole page every time, so this is the cost of every step of a long action.

#include <benchmark/benchmark.h>

#include <string>

#include "log/activity_log.h"
#include "log/log_page.h"
#include "log/log_rows.h"
#include "ui/forms/html/html_layout.h"
#include "ui/forms/html/html_page.h"
#include "ui/forms/html/html_parser.h"
#include "ui/forms/html/html_script.h"

namespace kx {
namespace {

class FixedClock : public Clock {
 public:
  TimeOfDay Now() const override { return {15, 7, 45}; }
  std::int64_t TickMs() const override { return 0; }
  void Sleep(std::chrono::milliseconds) override {}
};

class FixedTimeFormat : public TimeFormat {
 public:
  std::string Format(const TimeOfDay&) const override { return "3:07:45 PM"; }
};

class DiscardingView : public PageView {
 public:
  void ShowPage(const std::string& page) override { benchmark::DoNotOptimize(page.data()); }
};

std::string AddressTable() {
  return "&nbsp;</font></TD><TD><table border=1 width=100%><tr><td><b><font size=1>IP Addresses on this system"
         "</font></b></td></tr><TR><TD><font size=1>192.168.0.10</font></TD></TR><TR><TD><font size=1>10.0.0.5"
         "</font></TD></TR></table>&nbsp;</td>";
}

// Every shape of row, in the proportions of a busy log: of each ten rows one spacer, four plain,
// two success, one failure, one address table and one progress bar.
void Fill(ActivityLog& log, int rows) {
  for (int i = 0; i < rows; ++i) {
    switch (i % 10) {
      case 0: log.AddSpacer(); break;
      case 1: log.AddTimedRow(PlainMessage("Connection Test Started")); break;
      case 2: log.AddTimedRow(SuccessMessage("Pinging gateway " + NameMarkup("192.168.0.1"))); break;
      case 3: log.AddTimedRow(PlainMessage("Determining DNS servers<BR>from the network settings")); break;
      case 4: log.AddTimedRow(SuccessMessage("Name resolution of " + NameMarkup("www.example.com"))); break;
      case 5: log.AddTimedRow(FailureMessage("Unable to reach " + NameMarkup("mail.example.net"))); break;
      case 6: log.AddTimedRow(AddressTable()); break;
      case 7:
        log.AddTimedRow(FillProgress(ProgressMessage("Downloading message headers"), PercentText(100.0 / 3)));
        break;
      default: log.AddTimedRow(PlainMessage("Connection Test Completed")); break;
    }
  }
}

struct Fixture {
  explicit Fixture(int rows) : log(view, kConnectionToolsHead, clock, time_format) { Fill(log, rows); }
  FixedClock clock;
  FixedTimeFormat time_format;
  DiscardingView view;
  ActivityLog log;
};

void BM_BuildPageText(benchmark::State& state) {
  Fixture f(static_cast<int>(state.range(0)));
  for (auto _ : state) benchmark::DoNotOptimize(f.log.PageText());
  state.SetComplexityN(state.range(0));
}

void BM_ParsePage(benchmark::State& state) {
  Fixture f(static_cast<int>(state.range(0)));
  const std::string page = f.log.PageText();
  for (auto _ : state) {
    html::Document document = html::ParseHtml(page);
    html::RunPageScripts(document);
    benchmark::DoNotOptimize(document.NodeCount());
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * static_cast<std::int64_t>(page.size()));
  state.SetComplexityN(state.range(0));
}

void BM_LayOutPage(benchmark::State& state) {
  Fixture f(static_cast<int>(state.range(0)));
  html::Document document = html::ParseHtml(f.log.PageText());
  const html::ApproxTextMeasurer measurer;
  for (auto _ : state) {
    html::DisplayList list = html::LayOut(document, measurer, html::LayoutOptions{480, "Arial"});
    benchmark::DoNotOptimize(list.items.data());
  }
  state.SetComplexityN(state.range(0));
}

// What one Render costs the window: page text, parse, script, layout.
void BM_RenderIntoView(benchmark::State& state) {
  Fixture f(static_cast<int>(state.range(0)));
  const html::ApproxTextMeasurer measurer;
  html::HtmlPage view(measurer);
  view.Resize(480, 300);
  for (auto _ : state) {
    view.SetPage(f.log.PageText());
    benchmark::DoNotOptimize(view.display_list().items.data());
  }
  state.counters["page_bytes"] = static_cast<double>(view.text().size());
  state.counters["items"] = static_cast<double>(view.display_list().items.size());
  state.SetComplexityN(state.range(0));
}

// 1,000 rows is the figure that matters; the others show the cost grows linearly.
#define KX_ROWS Arg(250)->Arg(1000)->Arg(4000)->Unit(benchmark::kMicrosecond)->Complexity(benchmark::oN)
BENCHMARK(BM_BuildPageText)->KX_ROWS;
BENCHMARK(BM_ParsePage)->KX_ROWS;
BENCHMARK(BM_LayOutPage)->KX_ROWS;
BENCHMARK(BM_RenderIntoView)->KX_ROWS;

}  // namespace
}  // namespace kx
