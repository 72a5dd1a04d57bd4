#include "ui/forms/win32/window_classes_win.h"

#include <commctrl.h>

#include <exception>
#include <string>

#include "ui/forms/win32/form_window_win.h"

namespace kx {

void ReportStrayException() noexcept {
  try {
    throw;
  } catch (const std::exception& e) {
    OutputDebugStringA((std::string("Kestrix: exception in a window procedure: ") + e.what() + "\n").c_str());
  } catch (...) {
    OutputDebugStringA("Kestrix: unknown exception in a window procedure\n");
  }
}

void RegisterToolkitClasses() {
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
    SetWindowLongPtrA(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(create->lpCreateParams));
  }
  auto* surface = reinterpret_cast<Surface*>(GetWindowLongPtrA(hwnd, GWLP_USERDATA));
  if (surface == nullptr || surface->view == nullptr || surface->view->GetForm() == nullptr) {
    return DefWindowProcA(hwnd, msg, wp, lp);
  }
  try {
    return surface->view->Handle(*surface, hwnd, msg, wp, lp);
  } catch (...) {
    ReportStrayException();
    return 0;
  }
}

LRESULT CALLBACK ChildControlProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp, UINT_PTR, DWORD_PTR data) {
  auto* view = reinterpret_cast<Win32FormView*>(data);
  if (msg == WM_NCDESTROY) RemoveWindowSubclass(hwnd, ChildControlProc, 1);
  if (view == nullptr || view->GetForm() == nullptr) return DefSubclassProc(hwnd, msg, wp, lp);
  try {
    return view->HandleChild(hwnd, msg, wp, lp);
  } catch (...) {
    ReportStrayException();
    return 0;
  }
}

namespace {
constexpr char kDockProperty[] = "KestrixDocking";
}  // namespace

LRESULT CALLBACK DockingWindowProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
  auto* view = reinterpret_cast<Win32FormView*>(GetPropA(hwnd, kDockProperty));
  if (view == nullptr) return DefWindowProcA(hwnd, msg, wp, lp);
  WNDPROC previous = view->HookedProcedure();
  Form* form = view->GetForm();
  MoveSizeHandler* hook = view->Hook();
  try {
    if (form != nullptr && hook != nullptr) {
      switch (msg) {
        case WM_ENTERSIZEMOVE: hook->EnterSizeMove(*form); break;
        case WM_MOVING: {
          auto* r = reinterpret_cast<RECT*>(lp);
          const Rect snapped = hook->Moving(*form, {r->left, r->top, r->right, r->bottom});
          *r = RECT{snapped.left, snapped.top, snapped.right, snapped.bottom};
          return TRUE;
        }
        case WM_SIZING: {
          auto* r = reinterpret_cast<RECT*>(lp);
          const Rect snapped = hook->Sizing(*form, static_cast<int>(wp), {r->left, r->top, r->right, r->bottom});
          *r = RECT{snapped.left, snapped.top, snapped.right, snapped.bottom};
          return TRUE;
        }
        default: break;
      }
    }
  } catch (...) {
    ReportStrayException();
  }
  return CallWindowProcA(previous, hwnd, msg, wp, lp);
}

void Win32FormView::HookMoveSize(MoveSizeHandler* handler) {
  if (hwnd_ == nullptr) return;
  if (handler != nullptr && hook_ == nullptr) {
    SetPropA(hwnd_, kDockProperty, this);
    hook_previous_ = reinterpret_cast<WNDPROC>(
        SetWindowLongPtrA(hwnd_, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(DockingWindowProc)));
  } else if (handler == nullptr && hook_ != nullptr) {
    SetWindowLongPtrA(hwnd_, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(hook_previous_));
    RemovePropA(hwnd_, kDockProperty);
    hook_previous_ = nullptr;
  }
  hook_ = handler;
}

}  // namespace kx
