// The toolkit on real windows under Wine: the shared scenario table, then what only real windows
// do: timers through the message loop, regions, modal forms that disable the others, the
// exception barrier of the window procedures and the docking's subclassed move loop.

#include <windows.h>

#include <commctrl.h>

#include <gtest/gtest.h>

#include "net/loop_runner.h"
#include "platform/win32/event_loop_win.h"
#include "ui/chrome/regions.h"
#include "ui/chrome/skin/skin.h"
#include "ui/docking/docking.h"
#include "ui/forms/headless/scripted_message_boxes.h"
#include "ui/forms/html/html_page.h"
#include "ui/forms/toolkit_scenarios.h"
#include "ui/forms/win32/win32_backend.h"
#include "ui/forms/win32/win32_ui_driver.h"

namespace kx::test {
namespace {

struct Win32Ui {
  Win32EventLoop loop;
  Skin skin{KestrixSkin()};
  Win32Backend backend{loop, skin};
  ScriptedMessageBoxes boxes;
  Application app{loop, backend, boxes};
  Win32UiDriver ui{loop};
};

HWND WindowOf(const Form& form) {
  return reinterpret_cast<HWND>(Win32Backend::WindowOf(form));
}

class Win32Scenario : public ::testing::TestWithParam<Scenario> {};

TEST_P(Win32Scenario, Runs) {
  Win32Ui w;
  ScenarioWindow window(w.app);
  window.form.Show();
  w.ui.Settle();
  ASSERT_NE(WindowOf(window.form), nullptr);
  GetParam().act(w.ui, window);
  w.ui.Settle();
  GetParam().check(window);
}

INSTANTIATE_TEST_SUITE_P(Toolkit, Win32Scenario, ::testing::ValuesIn(ToolkitScenarios()),
                         [](const auto& p) { return p.param.name; });

class Ticker : public FormEvents {
 public:
  explicit Ticker(Application& app) : form(app, "frmTicker") {
    form.SetEvents(this);
    form.SetBounds(RectAt(50, 50, 200, 100));
  }
  void Tick(Timer& t) override {
    ++ticks;
    depth_max = std::max(depth_max, ++depth);
    if (on_tick) on_tick(t);
    --depth;
  }
  void MouseMove(Control*, int, Point) override {
    ++moves;
    if (moves == 1) throw std::runtime_error("a handler's fault");
  }
  Form form;
  std::function<void(Timer&)> on_tick;
  int ticks = 0, depth = 0, depth_max = 0, moves = 0;
};

TEST(Win32Forms, TimersTickThroughTheMessageLoopAndAreNeverReentered) {
  Win32Ui w;
  Ticker t(w.app);
  t.form.AddTimer("tmStep", 20).SetEnabled(true);
  t.on_tick = [&](Timer&) {
    if (t.ticks == 2) {
      // A blocking step that lets messages through: the same timer must not tick inside it.
      const DWORD until = GetTickCount() + 150;
      w.loop.RunUntil([until] { return GetTickCount() >= until; });
    }
  };
  t.form.Show();
  ASSERT_TRUE(RunUntilOrTimeout(w.loop, [&] { return t.ticks >= 5; }));
  EXPECT_EQ(t.depth_max, 1);
}

TEST(Win32Forms, TheRegionShapesTheWindow) {
  Win32Ui w;
  Ticker t(w.app);
  t.form.Show();
  ApplyBottomRoundRegion(t.form, 25, 25);
  w.ui.Settle();
  HRGN region = CreateRectRgn(0, 0, 0, 0);
  EXPECT_EQ(GetWindowRgn(WindowOf(t.form), region), COMPLEXREGION);
  // The top corners stay square, the bottom ones are cut.
  EXPECT_TRUE(PtInRegion(region, 0, 0));
  EXPECT_FALSE(PtInRegion(region, 0, 99));
  EXPECT_TRUE(PtInRegion(region, 100, 99));
  EXPECT_TRUE(PtInRegion(region, 199, 60));
  EXPECT_FALSE(PtInRegion(region, 200, 60));
  DeleteObject(region);
}

TEST(Win32Forms, AnExceptionStopsAtTheWindowProcedure) {
  Win32Ui w;
  Ticker t(w.app);
  t.form.Show();
  w.ui.MovePointer(t.form, {10, 10});  // its handler throws
  w.ui.MovePointer(t.form, {20, 10});
  EXPECT_EQ(t.moves, 2);
  EXPECT_TRUE(IsWindow(WindowOf(t.form)));
}

TEST(Win32Forms, AModalFormDisablesTheOthersUntilItCloses) {
  Win32Ui w;
  Ticker owner(w.app);
  Ticker dialog(w.app);
  owner.form.Show();
  bool owner_disabled_meanwhile = false;
  dialog.form.AddTimer("tmClose", 50).SetEnabled(true);
  dialog.on_tick = [&](Timer&) {
    owner_disabled_meanwhile = !IsWindowEnabled(WindowOf(owner.form));
    dialog.form.Unload();
  };
  dialog.form.ShowModal();  // returns when the dialog's own timer unloads it
  EXPECT_TRUE(owner_disabled_meanwhile);
  EXPECT_TRUE(IsWindowEnabled(WindowOf(owner.form)));
  EXPECT_FALSE(dialog.form.Loaded());
}

TEST(Win32Forms, WindowCloseUnloadsTheForm) {
  Win32Ui w;
  Ticker t(w.app);
  t.form.Show();
  SendMessageA(WindowOf(t.form), WM_CLOSE, 0, 0);
  EXPECT_FALSE(t.form.Loaded());
  EXPECT_EQ(w.app.LoadedCount(), 0);
}

TEST(Win32Forms, TheDockingHookSnapsAndCarriesDockedWindows) {
  Win32Ui w;
  Docking docking(w.app);
  Ticker main(w.app);
  Ticker tool(w.app);
  main.form.SetBounds(RectAt(300, 100, 481, 121));
  tool.form.SetBounds(RectAt(315, 220, 451, 200));  // one pixel into the main window's bottom edge
  main.form.Show();
  tool.form.Show();
  docking.RegisterDocking(main.form, true);
  docking.RegisterDocking(tool.form, false);
  HWND hwnd = WindowOf(main.form);
  SetCursorPos(310, 110);
  SendMessageA(hwnd, WM_ENTERSIZEMOVE, 0, 0);
  RECT proposed{340, 130, 340 + 481, 130 + 121};
  SetCursorPos(350, 140);
  EXPECT_EQ(SendMessageA(hwnd, WM_MOVING, WMSZ_LEFT, reinterpret_cast<LPARAM>(&proposed)), TRUE);
  EXPECT_EQ(proposed.left, 340);
  RECT tool_rect;
  GetWindowRect(WindowOf(tool.form), &tool_rect);
  EXPECT_EQ(tool_rect.left, 355);
  EXPECT_EQ(tool_rect.top, 250);
  // Unregistered, the window's own procedure is back and no snapping happens.
  docking.UnregisterDocking(tool.form);
  EXPECT_EQ(GetWindowLongPtrA(WindowOf(tool.form), GWLP_WNDPROC), GetClassLongPtrA(WindowOf(tool.form), GCLP_WNDPROC));
  SendMessageA(hwnd, WM_EXITSIZEMOVE, 0, 0);
}

class ListWindow : public FormEvents {
 public:
  explicit ListWindow(Application& app) : form(app, "frmList") {
    form.SetEvents(this);
    form.SetBounds(RectAt(60, 60, 320, 240));
  }
  void ItemCheck(ListView& list, int row) override { checked.push_back(list.Rows()[row].key); }
  Form form;
  std::vector<std::string> checked;
};

TEST(Win32Forms, AListViewRowTickedByTheUserReachesTheModel) {
  Win32Ui w;
  ListWindow lw(w.app);
  auto& list = lw.form.Add<ListView>("ls");
  list.Move(10, 10, 300, 200);
  list.SetCheckBoxes(true);
  list.SetColumns({{"Subject", 200}, {"Size", 80}});
  list.AddRow({"m1", "", {"Hello", "2 KB"}, false});
  lw.form.Show();
  list.AddRow({"m2", "", {"Offer", "9 KB"}, true});  // rows added while shown appear too
  w.ui.Settle();
  HWND child = reinterpret_cast<HWND>(Win32Backend::WindowOf(list));
  ASSERT_NE(child, nullptr);
  EXPECT_EQ(ListView_GetItemCount(child), 2);
  EXPECT_TRUE(ListView_GetCheckState(child, 1));
  EXPECT_TRUE(lw.checked.empty());  // the toolkit's own updates raise nothing
  ListView_SetCheckState(child, 0, TRUE);
  w.ui.Settle();
  EXPECT_TRUE(list.Rows()[0].checked);
  EXPECT_EQ(lw.checked, (std::vector<std::string>{"m1"}));
}

std::string ItemText(HWND list, int row, int column) {
  char text[64] = {};
  LVITEMA item{};
  item.iSubItem = column;
  item.pszText = text;
  item.cchTextMax = static_cast<int>(sizeof text);
  SendMessageA(list, LVM_GETITEMTEXTA, row, reinterpret_cast<LPARAM>(&item));
  return text;
}

TEST(Win32Forms, AListFilledRowByRowShowsEveryRowsTexts) {
  // A mailbox listing: rows added one by one, their columns filled in afterwards, then all marked.
  Win32Ui w;
  ListWindow lw(w.app);
  auto& list = lw.form.Add<ListView>("ls");
  list.Move(10, 10, 300, 200);
  list.SetCheckBoxes(true);
  list.SetColumns({{"Size", 60}, {"Subject", 200}});
  lw.form.Show();
  constexpr int kRows = 3000;
  for (int i = 0; i < kRows; ++i) {
    const std::string n = std::to_string(i);
    list.AddRow({'K' + n, "", {n + "KB"}, false});
  }
  for (int i = 0; i < kRows; ++i)
    list.SetRowText(static_cast<std::size_t>(i), 1, std::string("message ").append(std::to_string(i)));
  list.SetAllChecked(true);
  list.SetRowChecked(7, false);
  w.ui.Settle();
  HWND child = reinterpret_cast<HWND>(Win32Backend::WindowOf(list));
  ASSERT_EQ(ListView_GetItemCount(child), kRows);
  EXPECT_EQ(ItemText(child, 0, 0), "0KB");
  EXPECT_EQ(ItemText(child, kRows - 1, 1), "message 2999");
  EXPECT_TRUE(ListView_GetCheckState(child, kRows - 1));
  EXPECT_FALSE(ListView_GetCheckState(child, 7));
  EXPECT_TRUE(lw.checked.empty());
  list.ClearRows();
  w.ui.Settle();
  EXPECT_EQ(ListView_GetItemCount(child), 0);
}

TEST(Win32Forms, TheHtmlViewLaysOutThePageItIsGiven) {
  Win32Ui w;
  ListWindow lw(w.app);
  auto& view = lw.form.Add<HtmlView>("dht");
  view.Move(10, 10, 300, 200);
  view.SetPage("<b>first</b>");
  lw.form.Show();
  const HWND child = reinterpret_cast<HWND>(Win32Backend::WindowOf(view));
  UpdateWindow(child);
  const html::HtmlPage* page = Win32Backend::PageOf(view);
  ASSERT_NE(page, nullptr);
  EXPECT_EQ(page->text(), "<b>first</b>");
  view.SetPage("<b>second</b>");
  UpdateWindow(child);
  EXPECT_EQ(page->text(), "<b>second</b>");
  ASSERT_FALSE(page->display_list().items.empty());
  RECT client;
  GetClientRect(child, &client);
  EXPECT_EQ(page->view_width(), client.right);
}

// The page's script places the view, the scroll bar spans the page, and the bar's requests move
// the view.
TEST(Win32Forms, TheHtmlViewScrollsAsThePageAndTheBarSay) {
  Win32Ui w;
  ListWindow lw(w.app);
  auto& view = lw.form.Add<HtmlView>("dht");
  view.Move(10, 10, 300, 200);
  std::string rows;
  for (int i = 0; i < 400; ++i) rows += "<tr><td>row " + std::to_string(i) + "</td></tr>";
  view.SetPage("<html><body><table>" + rows + "</table><script>window.scrollTo(0,5000);</script></body></html>");
  lw.form.Show();
  const HWND child = reinterpret_cast<HWND>(Win32Backend::WindowOf(view));
  UpdateWindow(child);
  w.ui.Settle();
  EXPECT_EQ(view.ScrollTop(), 5000);  // the page is taller than 5000 pixels
  SCROLLINFO info{sizeof info, SIF_ALL};
  ASSERT_TRUE(GetScrollInfo(child, SB_VERT, &info));
  EXPECT_GT(info.nMax, 5000);
  EXPECT_EQ(info.nPos, 5000);

  SendMessageA(child, WM_VSCROLL, SB_TOP, 0);
  UpdateWindow(child);
  EXPECT_EQ(view.ScrollTop(), 0);
  SendMessageA(child, WM_VSCROLL, SB_PAGEDOWN, 0);
  UpdateWindow(child);
  EXPECT_GT(view.ScrollTop(), 100);
  SendMessageA(child, WM_VSCROLL, SB_BOTTOM, 0);
  UpdateWindow(child);
  GetScrollInfo(child, SB_VERT, &info);
  EXPECT_EQ(view.ScrollTop(), info.nMax + 1 - static_cast<int>(info.nPage));
  EXPECT_EQ(Win32Backend::PageOf(view)->scroll_y(), view.ScrollTop());
}

// A view made where an earlier one lived starts from its own page: the page's script places it,
// whatever the earlier view's page and scroll position were.
TEST(Win32Forms, ANewHtmlViewStartsFromItsOwnPage) {
  Win32Ui w;
  std::string rows;
  for (int i = 0; i < 400; ++i) rows += "<tr><td>row " + std::to_string(i) + "</td></tr>";
  const std::string page =
      "<html><body><table>" + rows + "</table><script>window.scrollTo(0,5000);</script></body></html>";
  for (int round = 0; round < 3; ++round) {
    ListWindow lw(w.app);
    auto& view = lw.form.Add<HtmlView>("dht");
    view.Move(10, 10, 300, 200);
    view.SetPage(page);
    lw.form.Show();
    const HWND child = reinterpret_cast<HWND>(Win32Backend::WindowOf(view));
    UpdateWindow(child);
    EXPECT_EQ(view.ScrollTop(), 5000) << round;
    SendMessageA(child, WM_VSCROLL, SB_TOP, 0);  // left at the top when the form goes
    UpdateWindow(child);
    EXPECT_EQ(view.ScrollTop(), 0) << round;
    lw.form.Unload();
    w.ui.Settle();
  }
}

// What a log view asks of real windows: a click gives it the focus (and ends its selection), its
// keys reach the form's events with the modifiers held, and the keys the form lets through scroll.
class KeyWindow : public FormEvents {
 public:
  explicit KeyWindow(Application& app) : form(app, "frmKeys") {
    form.SetEvents(this);
    form.SetBounds(RectAt(60, 60, 340, 240));
  }
  void KeyDown(Control* control, int& key, int shift) override {
    if (control == nullptr) return;
    keys.push_back(control->DisplayName() + " " + std::to_string(key) + " " + std::to_string(shift));
    if (key == 'A' && (shift & kCtrlKey) != 0) key = 0;
  }
  Form form;
  std::vector<std::string> keys;
};

TEST(Win32Forms, TheHtmlViewTakesTheFocusAndItsKeys) {
  Win32Ui w;
  KeyWindow kw(w.app);
  auto& view = kw.form.Add<HtmlView>("dht");
  view.Move(10, 10, 300, 200);
  std::string rows;
  for (int i = 0; i < 200; ++i) rows += "<tr><td>row " + std::to_string(i) + "</td></tr>";
  view.SetPage("<html><body><table>" + rows + "</table></body></html>");
  view.SetAllSelected(true);
  kw.form.Show();
  const HWND child = reinterpret_cast<HWND>(Win32Backend::WindowOf(view));
  UpdateWindow(child);
  w.ui.Settle();
  EXPECT_EQ(view.ScrollTop(), 0);

  SendMessageA(child, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(20, 20));
  SendMessageA(child, WM_LBUTTONUP, 0, MAKELPARAM(20, 20));
  w.ui.Settle();
  EXPECT_EQ(GetFocus(), child);
  EXPECT_EQ(kw.form.Focused(), &view);
  EXPECT_FALSE(view.AllSelected());

  // Ctrl held in the thread's key state, as the keyboard would leave it.
  BYTE state[256] = {};
  GetKeyboardState(state);
  state[VK_CONTROL] = 0x80;
  SetKeyboardState(state);
  SendMessageA(child, WM_KEYDOWN, 'A', 1);
  state[VK_CONTROL] = 0;
  SetKeyboardState(state);
  SendMessageA(child, WM_KEYDOWN, VK_END, 1);
  UpdateWindow(child);
  w.ui.Settle();
  EXPECT_EQ(kw.keys, (std::vector<std::string>{"dht 65 2", "dht " + std::to_string(VK_END) + " 0"}));
  EXPECT_GT(view.ScrollTop(), 0);  // End went on to the view: its page's end
}

}  // namespace
}  // namespace kx::test
