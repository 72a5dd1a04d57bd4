// The program's HTML view for real: a form with an HtmlView on the Win32 backend (under Wine and
// Xvfb here), its page laid out with GDI's own text widths and painted into its window. Run with
// --show=log, --show=logtop, --show=error or --show=notfound to keep such a window on the screen
// for a while (--seconds=N), or --dump to print the display list instead.

#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>

#include "log/activity_log.h"
#include "ui/forms/html/display_list_text.h"
#include "ui/forms/html/error_page.h"
#include "log/log_page.h"
#include "log/log_rows.h"
#include "log/page_view.h"
#include "platform/win32/event_loop_win.h"
#include "platform/win32/time_format_win.h"
#include "platform/win32/win32_platform.h"
#include "ui/forms/form.h"
#include "ui/forms/headless/scripted_message_boxes.h"
#include "ui/forms/html/html_page.h"
#include "ui/forms/win32/html_paint_win.h"
#include "ui/forms/win32/win32_backend.h"

namespace kx::html {
namespace {

constexpr int kViewWidth = 480;
constexpr int kViewHeight = 320;
constexpr int kEdge = 2;  // the view's sunken edge, each side

struct NoPictures final : PictureSource {
  const Bitmap* Find(const std::string&) const override { return nullptr; }
};

// A form holding one HTML view whose client area is kViewWidth x kViewHeight (with its scroll bar
// beside that when it has one); a log writes its page into the view.
class ViewWindow final : public PageView {
 public:
  explicit ViewWindow(bool scroll_bars) {
    const int bar = scroll_bars ? GetSystemMetrics(SM_CXVSCROLL) : 0;
    form_.SetBounds(RectAt(20, 20, kViewWidth + bar + 2 * kEdge, kViewHeight + 2 * kEdge));
    view_.Move(0, 0, kViewWidth + bar + 2 * kEdge, kViewHeight + 2 * kEdge);
    view_.SetScrollBars(scroll_bars);
  }

  void ShowPage(const std::string& text) override { view_.SetPage(text); }

  void Show() {
    form_.Show();
    Pump(300);
  }

  // Runs the program's messages for a while (the view paints in between).
  static void Pump(int milliseconds) {
    const ULONGLONG end = GetTickCount64() + static_cast<ULONGLONG>(milliseconds);
    MSG msg;
    while (GetTickCount64() < end) {
      while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
        TranslateMessage(&msg);
        DispatchMessageA(&msg);
      }
      Sleep(10);
    }
  }

  // The colour of a client pixel of the view as the screen shows it.
  COLORREF ScreenPixel(int x, int y) const {
    HDC dc = GetDC(hwnd());
    const COLORREF color = GetPixel(dc, x, y);
    ReleaseDC(hwnd(), dc);
    return color;
  }

  HWND hwnd() const { return reinterpret_cast<HWND>(Win32Backend::WindowOf(view_)); }
  // The page as the view last painted it.
  const HtmlPage& page() const { return *Win32Backend::PageOf(view_); }
  HtmlView& view() { return view_; }

 private:
  Win32EventLoop loop_;
  NoPictures pictures_;
  Win32Backend backend_{loop_, pictures_};
  ScriptedMessageBoxes boxes_;
  Application app_{loop_, backend_, boxes_};
  Form form_{app_, "frmView"};
  HtmlView& view_ = form_.Add<HtmlView>("dht");
};

std::string AddressTable(int row) {
  std::string message =
      "&nbsp;</font></TD><TD><table border=1 width=100%><tr><td><b><font size=1>IP Addresses on this system</font>"
      "</b></td></tr>";
  message += "<TR><TD><font size=1>192.168.0." + std::to_string(10 + row) + "</font></TD></TR>";
  if (row % 2 == 0) message += "<TR><TD><font size=1>10.0.0." + std::to_string(row) + "</font></TD></TR>";
  return message + "</table>&nbsp;</td>";
}

// Thirty rows of each shape, interleaved as actions would write them.
void FillLog(ActivityLog& log) {
  for (int i = 0; i < 30; ++i) {
    log.AddSpacer();
    log.AddTimedRow(PlainMessage("Connection Test Started (" + std::to_string(i + 1) + ")"));
    log.AddTimedRow(SuccessMessage("Default gateway " + NameMarkup("192.168.0.1") + " answered"));
    log.AddTimedRow(
        FailureMessage("Unable to resolve " + NameMarkup("www.example.com") + "<BR>Please check your DNS servers"));
    log.AddTimedRow(AddressTable(i));
    log.AddKeyedRow(
        FillProgress(log.TimedRow(ProgressMessage("Downloading message headers")), PercentText(100.0 / 29 * i)),
        std::string("p").append(std::to_string(i)));
  }
}

std::string ErrorPage(bool found) {
  const std::string advice =
      found ? "Access denied because username and/or password is invalid on the domain.<BR>Windows Dial-up "
              "Networking error 691 can occur if you accidentally typed in the wrong username or password.&nbsp; If "
              "your account is due for payment you could also receive this error.&nbsp; The first thing you want to "
              "do is to completely remove both your username and password and type them back in."
            : "No information found for the error code you entered.&nbsp; Please go back and try looking up a "
              "different error.";
  const std::string code = found ? "691" : "Not found";
  return kx::test::ErrorPage(code, advice);
}

const DisplayItem* FindItem(const DisplayList& list, ItemKind kind, std::string_view text, Color color) {
  for (const auto& item : list.items) {
    if (item.kind != kind) continue;
    if (kind == ItemKind::kText ? item.text.find(text) != std::string::npos : item.color == color) return &item;
  }
  return nullptr;
}

bool IsColor(COLORREF pixel, Color color) {
  return GetRValue(pixel) == color.r && GetGValue(pixel) == color.g && GetBValue(pixel) == color.b;
}

TEST(HtmlViewWinTest, GdiMeasuresTheFontsThePagesAsk) {
  GdiFontCache fonts("Arial");
  GdiTextMeasurer measurer(fonts);
  const int normal = measurer.Width("Connection Test Started", {10, false});
  const int bold = measurer.Width("Connection Test Started", {10, true});
  const int large = measurer.Width("Connection Test Started", {16, false});
  EXPECT_GT(normal, 60);
  EXPECT_GT(bold, normal);
  EXPECT_GT(large, bold);
  EXPECT_EQ(measurer.Width("Connection Test Started", {10, false}), normal);  // remembered, the same
  const FontMetrics m = measurer.Metrics({16, false});
  EXPECT_GE(m.ascent + m.descent, 16);
  EXPECT_LE(m.ascent + m.descent, 22);
}

TEST(HtmlViewWinTest, TimeInTheUsersRegionalFormat) {
  const std::string text = Win32TimeFormat().Format({15, 7, 45});
  EXPECT_NE(text.find("07"), std::string::npos) << text;
  EXPECT_NE(text.find("45"), std::string::npos) << text;
}

TEST(HtmlViewWinTest, LogWithEveryRowShapeShowsScrolledToItsPosition) {
  ViewWindow window(true);
  Win32Clock clock;
  Win32TimeFormat time_format;
  ActivityLog log(window, kConnectionToolsHead, clock, time_format);
  FillLog(log);
  log.Render();
  window.Show();

  const DisplayList& list = window.page().display_list();
  const int top = window.page().scroll_y();
  EXPECT_EQ(window.page().view_width(), kViewWidth);
  EXPECT_EQ(window.page().view_height(), kViewHeight);
  ASSERT_GT(list.height, 4000);
  EXPECT_EQ(top, std::min(5000, window.page().MaxScroll()));
  EXPECT_EQ(window.view().ScrollTop(), top);
  // A green bar in view shows green on the screen.
  const DisplayItem* bar = nullptr;
  for (const auto& item : list.items) {
    if (item.kind == ItemKind::kFill && item.color == Color{0, 128, 0} && item.rect.width > 4 &&
        item.rect.y > top + 20 && item.rect.bottom() < top + kViewHeight - 20) {
      bar = &item;
      break;
    }
  }
  ASSERT_TRUE(bar);
  const int y = bar->rect.y + bar->rect.height / 2 - top;
  EXPECT_TRUE(IsColor(window.ScreenPixel(bar->rect.x + bar->rect.width / 2, y), {0, 128, 0}));

  // Scrolled to the top by its bar, the welcome text shows on the log's background.
  SendMessageA(window.hwnd(), WM_VSCROLL, SB_TOP, 0);
  ViewWindow::Pump(200);
  EXPECT_EQ(window.page().scroll_y(), 0);
  EXPECT_EQ(window.view().ScrollTop(), 0);
  EXPECT_TRUE(IsColor(window.ScreenPixel(3, 3), {0xC5, 0xC5, 0xE0}));

  // The wheel moves it by the user's lines per notch, 16 pixels a line.
  UINT lines = 3;
  SystemParametersInfoA(SPI_GETWHEELSCROLLLINES, 0, &lines, 0);
  SendMessageA(window.hwnd(), WM_MOUSEWHEEL, MAKEWPARAM(0, -WHEEL_DELTA), 0);
  ViewWindow::Pump(200);
  EXPECT_EQ(window.page().scroll_y(), static_cast<int>(lines) * 16);
}

TEST(HtmlViewWinTest, ErrorPageShowsTheRedCodeInItsBox) {
  for (const bool found : {true, false}) {
    ViewWindow window(false);  // the error display has no scroll bar
    window.ShowPage(ErrorPage(found));
    window.Show();
    const DisplayList& list = window.page().display_list();
    const DisplayItem* code = FindItem(list, ItemKind::kText, "Error:", {});
    ASSERT_TRUE(code);
    EXPECT_EQ(code->color, (Color{255, 0, 0}));
    EXPECT_TRUE(FindItem(list, ItemKind::kText, found ? "Access denied" : "No information found", {}));
    // Somewhere along the code's baseline row, red is drawn.
    bool red = false;
    for (int x = code->rect.x; x < code->rect.right() && !red; ++x) {
      for (int y = code->rect.y; y < code->rect.bottom() && !red; ++y) {
        const COLORREF pixel = window.ScreenPixel(x, y);
        red = GetRValue(pixel) > 200 && GetGValue(pixel) < 90 && GetBValue(pixel) < 90;
      }
    }
    EXPECT_TRUE(red);
    EXPECT_TRUE(IsColor(window.ScreenPixel(kViewWidth - 3, kViewHeight - 3), {0x8A, 0xB5, 0xE0}));
  }
}

int ShowForLooking(const std::string& what, int seconds, bool dump) {
  ViewWindow window(what == "log" || what == "logtop");
  Win32Clock clock;
  Win32TimeFormat time_format;
  ActivityLog log(window, kConnectionToolsHead, clock, time_format);
  if (what == "log" || what == "logtop") {
    FillLog(log);
    log.Render();
  } else {
    window.ShowPage(ErrorPage(what == "error"));
  }
  window.Show();
  if (dump) {  // the display list as text, to compare with what the screen shows
    for (const auto& item : window.page().display_list().items) std::printf("%s\n", test::Describe(item).c_str());
    return 0;
  }
  if (what == "logtop") SendMessageA(window.hwnd(), WM_VSCROLL, SB_TOP, 0);
  ViewWindow::Pump(seconds * 1000);
  return 0;
}

}  // namespace
}  // namespace kx::html

int main(int argc, char** argv) {
  std::string show;
  int seconds = 20;
  bool dump = false;
  for (int i = 1; i < argc; ++i) {
    if (std::strncmp(argv[i], "--show=", 7) == 0) show = argv[i] + 7;
    if (std::strncmp(argv[i], "--seconds=", 10) == 0) seconds = std::atoi(argv[i] + 10);
    if (std::strcmp(argv[i], "--dump") == 0) dump = true;
  }
  if (!show.empty()) return kx::html::ShowForLooking(show, seconds, dump);
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
