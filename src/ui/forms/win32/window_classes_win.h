#pragma once
// The window classes of the toolkit and the one trampoline that all their messages pass through.

#include <windows.h>

namespace kx {

inline constexpr char kFormClass[] = "KestrixForm";
inline constexpr char kSurfaceClass[] = "KestrixSurface";

// Registers the classes once per process.
void RegisterToolkitClasses();

// The window procedure of every form and surface window; forwards to the view and lets no
// exception cross into the system.
LRESULT CALLBACK SurfaceWindowProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp);
// The subclass procedure of the system's child controls (edit boxes, buttons, list views).
LRESULT CALLBACK ChildControlProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp, UINT_PTR id, DWORD_PTR data);
// The docking's hook: a registered window's procedure while it is registered.
LRESULT CALLBACK DockingWindowProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp);

// Reports an exception that reached a window procedure (the debugger's output) and swallows it.
void ReportStrayException() noexcept;

}  // namespace kx
