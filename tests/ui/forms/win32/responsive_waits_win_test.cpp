// Waits under Wine: while a window runs a slow console tool, and while it pauses over a received
// line, the window answers the system at once (measured with WM_NULL probes from another thread,
// as the system's "Not Responding" check does), and a real click on it starts nothing.

#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <iostream>
#include <thread>

#include "platform/runner_helpers_win.h"
#include "platform/win32/event_loop_win.h"
#include "platform/win32/system_platform_win.h"
#include "system/console_runner.h"
#include "ui/chrome/skin/skin.h"
#include "ui/forms/headless/scripted_message_boxes.h"
#include "ui/forms/win32/win32_backend.h"
#include "ui/forms/win32/win32_ui_driver.h"

namespace kx::test {
namespace {

using namespace std::chrono_literals;

HWND WindowOf(const Form& form) {
  return reinterpret_cast<HWND>(Win32Backend::WindowOf(form));
}

HWND WindowOf(const Control& control) {
  return reinterpret_cast<HWND>(Win32Backend::WindowOf(control));
}

class BusyWindow : public FormEvents {
 public:
  BusyWindow(Application& app, ConsoleRunner& console) : form(app, "frmBusy"), console_(console) {
    form.SetEvents(this);
    form.SetBounds(RectAt(200, 200, 320, 160));
    form.SetCaption("Busy");
    form.Add<PushButton>("cmdTool").Move(20, 20, 120, 28);
    form.Get<PushButton>("cmdTool").SetCaption("Run tool");
    form.Add<PushButton>("cmdPause").Move(20, 70, 120, 28);
    form.Get<PushButton>("cmdPause").SetCaption("Pause");
    form.Add<PushButton>("cmdCount").Move(160, 20, 120, 28);
    form.Get<PushButton>("cmdCount").SetCaption("Count");
    form.Add<CheckBox>("chkOption").Move(160, 70, 120, 28);
    form.Get<CheckBox>("chkOption").SetCaption("Option");
  }
  void Click(Control& control) override {
    ++clicks;
    if (control.Is("cmdTool")) output = console_.RunConsoleCommand(HelperCommand("sleep") + " 3000");
    if (control.Is("cmdPause")) form.App().Loop().Pause(2600ms);
  }

  Form form;
  int clicks = 0;
  std::string output;

 private:
  ConsoleRunner& console_;
};

// Probes a window from another thread until stopped; keeps the longest answer time.
class StallProbe {
 public:
  explicit StallProbe(HWND window)
      : thread_([this, window] {
          while (!stop_) {
            const auto start = std::chrono::steady_clock::now();
            DWORD_PTR result = 0;
            SendMessageTimeoutA(window, WM_NULL, 0, 0, SMTO_NORMAL, 10'000, &result);
            const auto took = std::chrono::steady_clock::now() - start;
            longest_ = std::max<long long>(longest_, std::chrono::duration_cast<std::chrono::milliseconds>(took).count());
            std::this_thread::sleep_for(10ms);
          }
          finished_ = true;
          PostMessageA(window, WM_NULL, 0, 0);  // wakes a loop waiting for this
        }) {}
  ~StallProbe() {
    stop_ = true;
    if (thread_.joinable()) thread_.join();
  }
  // The window's thread keeps answering until the probe has stopped: a probe left waiting on a
  // thread that no longer pumps would count that as a stall.
  long long Stop(EventLoop& loop) {
    stop_ = true;
    loop.RunUntil([this] { return finished_.load(); });
    thread_.join();
    return longest_;
  }

 private:
  std::atomic<bool> stop_{false};
  std::atomic<bool> finished_{false};
  std::atomic<long long> longest_{0};
  std::thread thread_;
};

// A real click through the system's input queue, at a window's centre.
void ClickAtCentreOf(HWND window) {
  RECT r{};
  GetWindowRect(window, &r);
  SetCursorPos((r.left + r.right) / 2, (r.top + r.bottom) / 2);
  INPUT input[2]{};
  input[0].type = input[1].type = INPUT_MOUSE;
  input[0].mi.dwFlags = MOUSEEVENTF_LEFTDOWN;
  input[1].mi.dwFlags = MOUSEEVENTF_LEFTUP;
  SendInput(2, input, sizeof(INPUT));
}

struct BusyUi {
  Win32EventLoop loop;
  Skin skin{KestrixSkin()};
  Win32Backend backend{loop, skin};
  ScriptedMessageBoxes boxes;
  Application app{loop, backend, boxes};
  Win32UiDriver ui{loop};
  Win32ProcessRunner tools;
  ConsoleRunner console{loop, tools};
  BusyWindow window{app, console};
  BusyUi() {
    window.form.Show();
    ui.Settle();
  }
};

void ExpectResponsiveAndDeaf(BusyUi& s, const char* button, const char* what) {
  StallProbe probe(WindowOf(s.window.form));
  std::thread clicker([&] {
    std::this_thread::sleep_for(1s);
    ClickAtCentreOf(WindowOf(s.window.form.Get<PushButton>("cmdPause")));
    ClickAtCentreOf(WindowOf(s.window.form.Get<PushButton>("cmdTool")));
    ClickAtCentreOf(WindowOf(s.window.form.Get<PushButton>("cmdCount")));
    ClickAtCentreOf(WindowOf(s.window.form.Get<CheckBox>("chkOption")));
  });
  const auto start = std::chrono::steady_clock::now();
  s.ui.Click(s.window.form.Get<PushButton>(button));
  const auto took = std::chrono::steady_clock::now() - start;
  clicker.join();
  const long long longest = probe.Stop(s.loop);
  s.ui.Settle();
  std::cout << what << ": took " << std::chrono::duration_cast<std::chrono::milliseconds>(took).count()
            << " ms, longest stall " << longest << " ms\n";
  EXPECT_GE(took, 2500ms);
  EXPECT_EQ(s.window.clicks, 1) << "a click during the wait started something";
  EXPECT_EQ(SendMessageA(WindowOf(s.window.form.Get<CheckBox>("chkOption")), BM_GETCHECK, 0, 0), BST_UNCHECKED)
      << "a check box changed under the user's hand during the wait";
  EXPECT_FALSE(s.window.form.Get<CheckBox>("chkOption").Checked());
  // The same real click once the wait is over does count.
  ClickAtCentreOf(WindowOf(s.window.form.Get<PushButton>("cmdCount")));
  const DWORD until = GetTickCount() + 5000;
  s.loop.RunUntil([&] { return s.window.clicks == 2 || GetTickCount() > until; });
  EXPECT_EQ(s.window.clicks, 2) << "a real click must reach the window once the wait is over";
  // Frozen, the window would not answer for the whole wait; the goal is under 100 ms.
  EXPECT_LT(longest, 1000) << what;
}

TEST(ResponsiveWaits, AConsoleToolKeepsTheWindowAnsweringAndSetsClicksAside) {
  BusyUi s;
  ExpectResponsiveAndDeaf(s, "cmdTool", "3 s console tool");
  EXPECT_EQ(s.window.output, "slept\r\n");
}

TEST(ResponsiveWaits, APauseKeepsTheWindowAnsweringAndSetsClicksAside) {
  BusyUi s;
  ExpectResponsiveAndDeaf(s, "cmdPause", "2,600 ms pause");
}

}  // namespace
}  // namespace kx::test
