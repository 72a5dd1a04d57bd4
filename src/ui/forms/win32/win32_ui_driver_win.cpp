/*
 * Drives real windows as a user would, for tests. Each action sends the messages the system would
 * send, then Settle pumps the queue and the event loop so the form's reactions have run before the
 * next step. Mouse actions aim at the deepest visible, enabled child under the point, which
 * TargetAt finds. Key actions focus the control's window and send it key-down, character and
 * key-up messages directly.
 */
#include "ui/forms/win32/win32_ui_driver.h"

#include <windows.h>

#include "ui/forms/keys.h"
#include "ui/forms/win32/win32_backend.h"

namespace kx {
namespace {

HWND FormWindow(const Form& form) {
  return reinterpret_cast<HWND>(Win32Backend::WindowOf(form));
}
HWND ControlWindow(const Control& control) {
  return reinterpret_cast<HWND>(Win32Backend::WindowOf(control));
}

// The deepest visible child window of `hwnd` under a client point, and the point in its client
// coordinates; what the system would send the mouse message to.
HWND TargetAt(HWND hwnd, POINT& at) {
  for (;;) {
    // Gives the window itself when no child lies under the point, and null when the point is
    // outside it; either ends the descent, with the point in that window's coordinates.
    HWND child = ChildWindowFromPointEx(hwnd, at, CWP_SKIPINVISIBLE | CWP_SKIPDISABLED | CWP_SKIPTRANSPARENT);
    if (child == nullptr || child == hwnd) return hwnd;
    MapWindowPoints(hwnd, child, &at, 1);
    hwnd = child;
  }
}

}  // namespace

void Win32UiDriver::Settle() {
  // Posted tasks travel as messages too: pump until the queue stays empty.
  for (int round = 0; round < 3; ++round) {
    MSG msg;
    while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
      TranslateMessage(&msg);
      DispatchMessageA(&msg);
    }
    bool done = false;
    loop_.Post([&done] { done = true; });
    loop_.RunUntil([&done] { return done; });
  }
}

void Win32UiDriver::MovePointer(Form& form, Point at) {
  POINT p{at.x, at.y};
  HWND target = TargetAt(FormWindow(form), p);
  SendMessageA(target, WM_MOUSEMOVE, 0, MAKELPARAM(p.x, p.y));
  Settle();
}

void Win32UiDriver::PressMouse(Form& form, Point at, int button) {
  MovePointer(form, at);
  HWND hwnd = FormWindow(form);
  SetForegroundWindow(hwnd);
  SetActiveWindow(hwnd);
  POINT p{at.x, at.y};
  // The target is looked up again, since the move or the activation may have changed the windows.
  HWND target = TargetAt(hwnd, p);
  const UINT down = button == kLeftButton ? WM_LBUTTONDOWN : button == kRightButton ? WM_RBUTTONDOWN : WM_MBUTTONDOWN;
  const WPARAM held = button == kLeftButton ? MK_LBUTTON : button == kRightButton ? MK_RBUTTON : MK_MBUTTON;
  SendMessageA(target, down, held, MAKELPARAM(p.x, p.y));
  // Each button's up message follows its down message in the numbering, hence down + 1; the target
  // is checked because handling the press may have destroyed it.
  if (IsWindow(target)) SendMessageA(target, down + 1, 0, MAKELPARAM(p.x, p.y));
  Settle();
}

void Win32UiDriver::Click(Control& control) {
  // A windowless control has no window to click, so the press goes to its container at the
  // control's centre.
  if (control.Windowless()) {
    PressMouse(*control.Owner(), CentreOf(control), kLeftButton);
    return;
  }
  MovePointer(*control.Owner(), CentreOf(control));
  HWND form = FormWindow(*control.Owner());
  SetForegroundWindow(form);
  SetActiveWindow(form);
  HWND child = ControlWindow(control);
  if (child == nullptr) return;
  if (control.Focusable()) ::SetFocus(child);
  SendMessageA(child, BM_CLICK, 0, 0);
  Settle();
}

void Win32UiDriver::Focus(Control& control) {
  HWND form = FormWindow(*control.Owner());
  SetForegroundWindow(form);
  SetActiveWindow(form);
  if (HWND child = ControlWindow(control)) ::SetFocus(child);
  Settle();
}

void Win32UiDriver::Type(Control& control, std::string_view text) {
  Focus(control);
  HWND child = ControlWindow(control);
  for (char ch : text) {
    const int key = KeyCodeOf(ch);
    // Each character is a full key-down, character and key-up, settled before the next, as if
    // typed one by one.
    SendMessageA(child, WM_KEYDOWN, key, 1);
    SendMessageA(child, WM_CHAR, static_cast<unsigned char>(ch), 1);
    SendMessageA(child, WM_KEYUP, key, 0xC0000001);
    Settle();
  }
}

void Win32UiDriver::PressKey(Control& control, int key, int shift) {
  Focus(control);
  HWND child = ControlWindow(control);
  // With Alt held no WM_CHAR is sent, only the system key-down and key-up.
  if ((shift & kAltKey) != 0) {
    // With Alt held the system sends the "system" key messages, bit 29 saying so.
    SendMessageA(child, WM_SYSKEYDOWN, key, 1 | (1 << 29));
    if (IsWindow(child)) SendMessageA(child, WM_SYSKEYUP, key, 0xE0000001);
    Settle();
    return;
  }
  SendMessageA(child, WM_KEYDOWN, key, 1);
  // Only Return, Escape, Backspace and Space produce a character; other keys send just key-down
  // and key-up.
  char ch = 0;
  if (key == kKeyReturn) ch = '\r';
  if (key == kKeyEscape) ch = 0x1B;
  if (key == kKeyBack) ch = '\b';
  if (key == kKeySpace) ch = ' ';
  // Checked before each later message, because the form may destroy the control while it handles a
  // key.
  if (ch != 0 && IsWindow(child)) SendMessageA(child, WM_CHAR, static_cast<unsigned char>(ch), 1);
  if (IsWindow(child)) SendMessageA(child, WM_KEYUP, key, 0xC0000001);
  Settle();
}

}  // namespace kx
