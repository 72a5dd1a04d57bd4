#pragma once
// The window classes of the toolkit and the one trampoline that all their messages pass through,
// to the object each window stands for.

#include <windows.h>

#include <memory>
#include <type_traits>

#include "ui/forms/geometry.h"

namespace kx {

inline constexpr char kFormClass[] = "KestrixForm";
inline constexpr char kSurfaceClass[] = "KestrixSurface";

// What a window stands for: the form itself, a frame, an HTML view (our classes, the object handed
// to CreateWindowExA as its creation parameter), or a control of a system class that we subclass.
class WindowTarget {
 public:
  virtual ~WindowTarget() = default;
  // False once the form is gone: its windows then get the system's default handling.
  virtual bool Attached() const = 0;
  // What the target does not handle goes on to DefWindowProcA (our classes) or DefSubclassProc
  // (a subclassed control).
  virtual LRESULT Handle(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) = 0;
  // True while the program waits (a console tool, a pause): a system control then gets no clicks
  // or keys at all, so that a check box or list cannot change under the user's hand while the
  // model ignores it.
  virtual bool InputSetAside() const { return false; }
};

// Registers the classes once per process.
void RegisterToolkitClasses();

// The window procedure of every form and surface window; forwards to its WindowTarget and lets no
// exception cross into the system.
LRESULT CALLBACK SurfaceWindowProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp);
// A child window of kSurfaceClass at `bounds` in `parent`, its messages going to `target`.
HWND CreateSurface(HWND parent, const Rect& bounds, DWORD ex_style, DWORD style, WindowTarget& target);
// Subclasses a system control's window so that its messages reach `target` first.
void SubclassControl(HWND hwnd, WindowTarget& target);

// Reports an exception that reached a window procedure (the debugger's output) and swallows it.
void ReportStrayException() noexcept;

// Owns a top-level window: destroyed (with its children) with its owner.
struct WindowDestroyer {
  void operator()(HWND hwnd) const {
    if (hwnd != nullptr) DestroyWindow(hwnd);
  }
};
using UniqueWindow = std::unique_ptr<std::remove_pointer_t<HWND>, WindowDestroyer>;

}  // namespace kx
