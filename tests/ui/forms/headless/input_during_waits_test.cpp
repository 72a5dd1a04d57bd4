// While a wait runs (a console tool, a pause), the program's windows take no clicks or keys, a
// close request waits for the wait's end, a press on a window's drag area still moves it, and no
// tick of a timer runs inside its own earlier tick, however the timer was switched meanwhile.

#include <gtest/gtest.h>

#include <functional>

#include "platform/virtual_event_loop.h"
#include "ui/forms/application.h"
#include "ui/forms/form.h"
#include "ui/forms/headless/headless_backend.h"
#include "ui/forms/headless/headless_driver.h"
#include "ui/forms/headless/scripted_message_boxes.h"
#include "ui/forms/keys.h"

namespace kx {
namespace {

using namespace std::chrono_literals;

// The virtual loop, with a test's hand inside each wait: what the user does while the thread
// would have been blocked.
class LoopWithHands final : public EventLoop {
 public:
  std::function<void()> during_wait;

  void Post(std::function<void()> task) override { loop.Post(std::move(task)); }
  TimerId StartTimer(std::chrono::milliseconds interval, std::function<void()> tick) override {
    return loop.StartTimer(interval, std::move(tick));
  }
  void StopTimer(TimerId id) override { loop.StopTimer(id); }
  bool WatchSocket(NativeSocket s, std::uint32_t mask, std::function<void(const SocketNotification&)> h) override {
    return loop.WatchSocket(s, mask, std::move(h));
  }
  void UnwatchSocket(NativeSocket s) override { loop.UnwatchSocket(s); }
  ResolveRequest ResolveHostName(const std::string& name, std::function<void(const ResolveCompletion&)> done) override {
    return loop.ResolveHostName(name, std::move(done));
  }
  void CancelResolve(ResolveRequest request) override { loop.CancelResolve(request); }
  void Run() override { loop.Run(); }
  void RunUntil(const std::function<bool()>& done) override { loop.RunUntil(done); }
  void Quit() override { loop.Quit(); }
  void Wait(const std::function<bool()>& done) override {
    ++waits_;
    if (during_wait) during_wait();
    loop.Wait(done);
    --waits_;
  }
  void WakeWait() override { loop.WakeWait(); }
  void Pause(std::chrono::milliseconds duration) override {
    Wait([] { return true; });
    loop.Pause(duration);
  }
  bool Waiting() const override { return waits_ > 0; }
  std::int64_t NowMs() const override { return loop.NowMs(); }

  VirtualEventLoop loop;

 private:
  int waits_ = 0;
};

// A window whose button waits, and that counts what reaches it.
class BusyWindow : public FormEvents {
 public:
  explicit BusyWindow(Application& app) : form(app, "frmBusy") {
    form.SetEvents(this);
    form.SetBounds(RectAt(100, 100, 300, 200));
    form.Add<PushButton>("cmdGo").Move(10, 10, 80, 24);
    form.Add<Image>("imgButton", 0).Move(10, 50, 40, 40);
    form.Add<TextBox>("txtInput").Move(10, 100, 120, 20);
    tick = &form.AddTimer("tmStep", 500);
  }
  void Click(Control& control) override {
    ++clicks;
    if (!control.Is("cmdGo")) return;
    form.App().Loop().Pause(2600ms);
    loaded_after_pause = form.Loaded();
  }
  void MoveOnlyPress(Control* over, int button) override {
    if (over == nullptr && button == kLeftButton) ++drags;
  }
  void Unload() override { unloaded = true; }

  Form form;
  Timer* tick = nullptr;
  int clicks = 0;
  int drags = 0;
  bool unloaded = false;
  bool loaded_after_pause = false;
};

struct WaitingUi {
  LoopWithHands loop;
  HeadlessBackend backend{loop};
  ScriptedMessageBoxes boxes;
  Application app{loop, backend, boxes};
  HeadlessDriver ui{backend, loop};
  BusyWindow window{app};
  WaitingUi() { window.form.Show(); }
};

TEST(InputDuringWaits, ClicksAndKeysAreSetAsideAndNothingStartsTwice) {
  WaitingUi w;
  auto& box = w.window.form.Get<TextBox>("txtInput");
  w.loop.during_wait = [&] {
    EXPECT_TRUE(w.app.InputSetAside());
    w.ui.Click(w.window.form.Get<PushButton>("cmdGo"));
    w.ui.Click(w.window.form.Get<Image>("imgButton", 0));
    w.ui.Type(box, "abc");
    w.ui.PressKey(box, kKeyReturn);
  };
  w.ui.Click(w.window.form.Get<PushButton>("cmdGo"));
  EXPECT_EQ(w.window.clicks, 1);
  EXPECT_EQ(box.Text(), "");
  EXPECT_FALSE(w.app.InputSetAside());
  // Afterwards input counts again.
  w.loop.during_wait = nullptr;
  w.ui.Type(box, "ok");
  EXPECT_EQ(box.Text(), "ok");
}

TEST(InputDuringWaits, APressOnTheBackgroundStillMovesTheWindow) {
  WaitingUi w;
  w.loop.during_wait = [&] { w.ui.PressMouse(w.window.form, {200, 150}, kLeftButton); };
  w.ui.Click(w.window.form.Get<PushButton>("cmdGo"));
  EXPECT_EQ(w.window.drags, 1);
  EXPECT_EQ(w.window.clicks, 1);
}

TEST(InputDuringWaits, AClosingRequestTakesEffectWhenTheWaitIsOver) {
  WaitingUi w;
  w.loop.during_wait = [&] { w.window.form.InputCloseRequest(); };
  w.ui.Click(w.window.form.Get<PushButton>("cmdGo"));
  EXPECT_TRUE(w.window.loaded_after_pause) << "the window must outlive the work that waited";
  EXPECT_TRUE(w.window.unloaded);
  EXPECT_FALSE(w.window.form.Loaded());
}

// The loop's own guard is per loop timer; a form's timer switched off and on inside its tick gets a
// new one, which must still wait for the first tick to return.
TEST(TimerTicks, ATimerRestartedInsideItsOwnTickIsNotReentered) {
  VirtualEventLoop loop;
  HeadlessBackend backend{loop};
  ScriptedMessageBoxes boxes;
  Application app{loop, backend, boxes};
  struct Stepper : FormEvents {
    explicit Stepper(Application& a, VirtualEventLoop& l) : form(a, "frmStep"), loop(l) {
      form.SetEvents(this);
      timer = &form.AddTimer("tmStep", 100);
    }
    void Tick(Timer& t) override {
      max_depth = std::max(max_depth, ++depth);
      ++ticks;
      if (ticks == 1) {
        t.SetEnabled(false);
        t.SetEnabled(true);
        loop.Advance(1000ms);  // a modal dialog inside the step, for ten intervals
      }
      --depth;
    }
    Form form;
    VirtualEventLoop& loop;
    Timer* timer = nullptr;
    int depth = 0;
    int max_depth = 0;
    int ticks = 0;
  } stepper(app, loop);
  stepper.form.Show();
  stepper.timer->SetEnabled(true);
  loop.Advance(100ms);
  EXPECT_EQ(stepper.max_depth, 1);
  EXPECT_EQ(stepper.ticks, 1);
  loop.Advance(150ms);
  EXPECT_GE(stepper.ticks, 2);
  EXPECT_EQ(stepper.max_depth, 1);
}

}  // namespace
}  // namespace kx
