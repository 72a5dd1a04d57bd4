// The mailbox cleaner's message list with 20,000 rows on the real Win32 backend (under Wine +
// Xvfb): the time to fill it the way the cleaner does (hidden: a row per LIST entry, then four
// columns per message; then every row marked and the list shown), and how smoothly it scrolls: each page down and each
// jump to a far row timed up to the end of its paint. A frame at 60 Hz is 16.7 ms.

#include <windows.h>

#include <commctrl.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

#include "platform/win32/event_loop_win.h"
#include "ui/chrome/skin/skin.h"
#include "ui/forms/application.h"
#include "ui/forms/form.h"
#include "ui/forms/headless/scripted_message_boxes.h"
#include "ui/forms/win32/win32_backend.h"
#include "ui/forms/win32/win32_ui_driver.h"

namespace {

using Clock = std::chrono::steady_clock;

double MsSince(Clock::time_point start) {
  return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

struct Figures {
  double median = 0;
  double p95 = 0;
  double worst = 0;
};

Figures Of(std::vector<double> times) {
  std::sort(times.begin(), times.end());
  return {times[times.size() / 2], times[times.size() * 95 / 100], times.back()};
}

void Print(const char* what, const Figures& f) {
  std::printf("%-44s median %6.2f ms, 95th %6.2f ms, worst %6.2f ms\n", what, f.median, f.p95, f.worst);
}

}  // namespace

int main(int argc, char** argv) {
  std::setvbuf(stdout, nullptr, _IONBF, 0);
  using namespace kx;
  Win32EventLoop loop;
  Skin skin{KestrixSkin()};
  Win32Backend backend{loop, skin};
  ScriptedMessageBoxes boxes;
  Application app{loop, backend, boxes};
  Win32UiDriver ui{loop};

  Form form(app, "frmList");
  form.SetBounds(RectAt(60, 60, 340, 200));
  auto& list = form.Add<ListView>("ls");
  list.SetBounds(RectAt(12, 12, 308, 157));  // the cleaner's list
  list.SetColumns({{"Size", 78}, {"Subject", 128}, {"From", 110}, {"To", 110}, {"Date", 170}});
  list.SetCheckBoxes(true);
  // Hidden while the cleaner lists and downloads the headers; shown once they are all in.
  list.SetVisible(false);
  form.Show();
  ui.Settle();

  const int kRows = argc > 1 ? std::atoi(argv[1]) : 20000;
  const auto fill_start = Clock::now();
  for (int i = 1; i <= kRows; ++i) {
    const std::string n = std::to_string(i);
    list.AddRow({"K" + n, n, {std::to_string(i % 5000) + ".123KB"}, false});
  }
  const double added_ms = MsSince(fill_start);
  for (int i = 0; i < kRows; ++i) {
    const auto row = static_cast<std::size_t>(i);
    list.SetRowText(row, 1, "Subject of message " + std::to_string(i + 1));
    list.SetRowText(row, 2, "Sender " + std::to_string(i % 97) + " <s@example.org>");
    list.SetRowText(row, 3, "Demo User <demo@larkspur.example>");
    list.SetRowText(row, 4, "Mon, 2 Mar 2026 09:00:00 +0000");
  }
  const double texts_ms = MsSince(fill_start) - added_ms;
  list.SetAllChecked(true);
  list.SetVisible(true);
  ui.Settle();
  const double fill_ms = MsSince(fill_start);
  std::printf(
      "fill %d rows as the cleaner does: %.0f ms (%.1f us per row): rows added %.0f ms, their texts %.0f ms, "
      "all marked and shown %.0f ms\n",
      kRows, fill_ms, fill_ms * 1000.0 / kRows, added_ms, texts_ms, fill_ms - added_ms - texts_ms);

  const HWND child = reinterpret_cast<HWND>(Win32Backend::WindowOf(list));
  if (ListView_GetItemCount(child) != kRows) {
    std::printf("the list holds %d rows, expected %d\n", ListView_GetItemCount(child), kRows);
    return 1;
  }
  // Each move painted before the clock stops, as the user would see it.
  const auto timed = [&](auto move) {
    const auto start = Clock::now();
    move();
    UpdateWindow(child);
    return MsSince(start);
  };
  std::vector<double> pages;
  for (int i = 0; i < 400; ++i) pages.push_back(timed([&] { SendMessageA(child, WM_VSCROLL, SB_PAGEDOWN, 0); }));
  Print("page down (400 pages from the top)", Of(pages));
  std::vector<double> lines;
  for (int i = 0; i < 400; ++i) lines.push_back(timed([&] { SendMessageA(child, WM_VSCROLL, SB_LINEUP, 0); }));
  Print("line up (400 lines)", Of(lines));
  std::mt19937 random(7);
  std::uniform_int_distribution<int> row(0, kRows - 1);
  std::vector<double> jumps;
  for (int i = 0; i < 200; ++i) {
    const int target = row(random);
    jumps.push_back(timed([&] { ListView_EnsureVisible(child, target, FALSE); }));
  }
  Print("jump to a random row (200 jumps)", Of(jumps));
  std::vector<double> ends;
  for (int i = 0; i < 20; ++i) {
    ends.push_back(timed([&] { SendMessageA(child, WM_VSCROLL, i % 2 == 0 ? SB_BOTTOM : SB_TOP, 0); }));
  }
  Print("to the end and back (20 times)", Of(ends));
  // "Select All" with the list in view: every row unmarked, then marked again.
  std::vector<double> selects;
  for (int i = 0; i < 2; ++i) selects.push_back(timed([&] { list.SetAllChecked(i == 1); }));
  std::printf("%-44s unmark %.0f ms, mark %.0f ms\n", "Select All with the list shown", selects[0], selects[1]);
  return 0;
}
