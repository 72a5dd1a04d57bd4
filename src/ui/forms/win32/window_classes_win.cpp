/*
 * Routes every message of the toolkit's windows to the WindowTarget the window stands for. Form
 * and surface windows carry the target in their user data, set from the creation parameter at
 * WM_NCCREATE; system controls carry it as subclass data. Both paths give a detached target's
 * messages default handling, and both catch and report every exception so that none leaves a
 * window procedure.
 */
#include "ui/forms/win32/window_classes_win.h"

#include <commctrl.h>

#include <exception>
#include <string>

namespace kx {
namespace {

// Counts key messages, mouse button presses, releases and double-clicks, and context menu
// requests; mouse moves and wheel turns are not counted.
bool IsUserInput(UINT msg) {
  return (msg >= WM_KEYFIRST && msg <= WM_KEYLAST) || msg == WM_LBUTTONDOWN || msg == WM_LBUTTONUP ||
         msg == WM_LBUTTONDBLCLK || msg == WM_RBUTTONDOWN || msg == WM_RBUTTONUP || msg == WM_RBUTTONDBLCLK ||
         msg == WM_MBUTTONDOWN || msg == WM_MBUTTONUP || msg == WM_MBUTTONDBLCLK || msg == WM_XBUTTONDOWN ||
         msg == WM_XBUTTONUP || msg == WM_XBUTTONDBLCLK || msg == WM_CONTEXTMENU;
}

LRESULT CALLBACK ChildControlProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp, UINT_PTR, DWORD_PTR data) {
  auto* target = reinterpret_cast<WindowTarget*>(data);
  // The subclass, id 1 as SubclassControl sets it, is removed at WM_NCDESTROY, the window's last
  // message, which is still handled below.
  if (msg == WM_NCDESTROY) RemoveWindowSubclass(hwnd, ChildControlProc, 1);
  if (target == nullptr || !target->Attached()) return DefSubclassProc(hwnd, msg, wp, lp);
  // Input that is set aside is swallowed here and never reaches the control's own procedure.
  if (IsUserInput(msg) && target->InputSetAside()) return 0;
  try {
    return target->Handle(hwnd, msg, wp, lp);
  } catch (...) {
    ReportStrayException();
    return 0;
  }
}

}  // namespace

void ReportStrayException() noexcept {
  try {
    // Rethrows the exception being handled, so this must be called only from inside a catch block.
    throw;
  } catch (const std::exception& e) {
    OutputDebugStringA((std::string("Kestrix: exception in a window procedure: ") + e.what() + "\n").c_str());
  } catch (...) {
    OutputDebugStringA("Kestrix: unknown exception in a window procedure\n");
  }
}

void RegisterToolkitClasses() {
  // A static local's initializer runs once, even with concurrent callers, so the classes are
  // registered only once.
  static const bool registered = [] {
    INITCOMMONCONTROLSEX icc{sizeof icc, ICC_LISTVIEW_CLASSES | ICC_BAR_CLASSES | ICC_STANDARD_CLASSES};
    InitCommonControlsEx(&icc);
    HINSTANCE instance = GetModuleHandleA(nullptr);
    WNDCLASSEXA wc{};
    wc.cbSize = sizeof wc;
    wc.lpfnWndProc = SurfaceWindowProc;
    wc.hInstance = instance;
    wc.hCursor = LoadCursorA(nullptr, IDC_ARROW);
    // The program's icon is resource 1 of the executable (absent in test programs).
    wc.hIcon = LoadIconA(instance, MAKEINTRESOURCEA(1));
    wc.lpszClassName = kFormClass;
    RegisterClassExA(&wc);
    // The surface class shares the form class's settings but has no icon.
    wc.hIcon = nullptr;
    wc.lpszClassName = kSurfaceClass;
    RegisterClassExA(&wc);
    return true;
  }();
  (void)registered;
}

LRESULT CALLBACK SurfaceWindowProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
  if (msg == WM_NCCREATE) {
    auto* create = reinterpret_cast<CREATESTRUCTA*>(lp);
    // Messages that arrive before WM_NCCREATE find no user data and go to DefWindowProcA.
    SetWindowLongPtrA(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(create->lpCreateParams));
  }
  auto* target = reinterpret_cast<WindowTarget*>(GetWindowLongPtrA(hwnd, GWLP_USERDATA));
  if (target == nullptr || !target->Attached()) return DefWindowProcA(hwnd, msg, wp, lp);
  try {
    return target->Handle(hwnd, msg, wp, lp);
  } catch (...) {
    ReportStrayException();
    return 0;
  }
}

HWND CreateSurface(HWND parent, const Rect& bounds, DWORD ex_style, DWORD style, WindowTarget& target) {
  return CreateWindowExA(ex_style, kSurfaceClass, "", style, bounds.left, bounds.top, bounds.Width(), bounds.Height(),
                         parent, nullptr, GetModuleHandleA(nullptr), &target);
}

void SubclassControl(HWND hwnd, WindowTarget& target) {
  SetWindowSubclass(hwnd, ChildControlProc, 1, reinterpret_cast<DWORD_PTR>(&target));
}

}  // namespace kx
