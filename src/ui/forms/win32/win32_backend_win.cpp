/*
 * Backs the forms toolkit with Win32 windows. Each form gets a Win32FormView; screen size, work
 * area, DPI and pointer position are read from the system; and a modal form runs an inner loop.
 * The static lookups go from a form or control to its view and Win32Control object by
 * dynamic_cast, so a form shown by another backend yields 0 or null.
 */
#include "ui/forms/win32/win32_backend.h"

#include <windows.h>

#include <vector>

#include "ui/forms/form.h"
#include "ui/forms/win32/form_window_win.h"
#include "ui/forms/win32/html_view_control_win.h"
#include "ui/forms/win32/window_classes_win.h"

namespace kx {

Win32Backend::Win32Backend(EventLoop& loop, const PictureSource& pictures) : loop_(loop), pictures_(pictures) {
  // Registration happens once per process, however many backends are made.
  RegisterToolkitClasses();
}

Win32Backend::~Win32Backend() = default;

std::unique_ptr<FormView> Win32Backend::CreateView(Form& form) {
  return std::make_unique<Win32FormView>(*this, form);
}

ScreenInfo Win32Backend::Screen() const {
  ScreenInfo info;
  info.screen = {GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
  RECT work{};
  if (SystemParametersInfoA(SPI_GETWORKAREA, 0, &work, 0)) {
    info.work_area = {work.left, work.top, work.right, work.bottom};
  } else {
    info.work_area = {0, 0, info.screen.width, info.screen.height};
  }
  HDC screen = GetDC(nullptr);
  const int dpi_x = GetDeviceCaps(screen, LOGPIXELSX);
  const int dpi_y = GetDeviceCaps(screen, LOGPIXELSY);
  ReleaseDC(nullptr, screen);
  // Twips per pixel by integer division, 1440 over the DPI: 96 gives 15, 120 gives 12. A DPI of
  // zero leaves the field as ScreenInfo sets it.
  if (dpi_x > 0) info.twips_per_pixel_x = 1440 / dpi_x;
  if (dpi_y > 0) info.twips_per_pixel_y = 1440 / dpi_y;
  return info;
}

Point Win32Backend::PointerPosition() const {
  POINT p{};
  GetCursorPos(&p);
  return {p.x, p.y};
}

void Win32Backend::RunModal(Form& form) {
  // The other windows of the program take no input while the modal form is up.
  std::vector<HWND> disabled;
  for (Form* other : form.App().LoadedForms()) {
    // Only other visible forms whose windows are enabled now are disabled and recorded, so windows
    // that were already disabled stay disabled afterwards.
    if (other == &form || !other->Visible()) continue;
    HWND hwnd = reinterpret_cast<HWND>(WindowOf(*other));
    if (hwnd != nullptr && IsWindowEnabled(hwnd)) {
      EnableWindow(hwnd, FALSE);
      disabled.push_back(hwnd);
    }
  }
  loop_.RunUntil([&form] { return !form.Loaded() || !form.Visible(); });
  // The recorded windows may have been destroyed while the loop ran, hence the IsWindow checks.
  for (HWND hwnd : disabled) {
    if (IsWindow(hwnd)) EnableWindow(hwnd, TRUE);
  }
  if (!disabled.empty() && IsWindow(disabled.front())) SetActiveWindow(disabled.front());
}

std::uintptr_t Win32Backend::WindowOf(const Form& form) {
  auto* view = dynamic_cast<Win32FormView*>(form.View());
  return view == nullptr ? 0 : reinterpret_cast<std::uintptr_t>(view->Window());
}

namespace {

Win32Control* ObjectOf(const Control& control) {
  // A control that is not on a form has no object.
  if (control.Owner() == nullptr) return nullptr;
  auto* view = dynamic_cast<Win32FormView*>(control.Owner()->View());
  return view == nullptr ? nullptr : view->ControlObject(control);
}

}  // namespace

std::uintptr_t Win32Backend::WindowOf(const Control& control) {
  const Win32Control* object = ObjectOf(control);
  return object == nullptr ? 0 : reinterpret_cast<std::uintptr_t>(object->Window());
}

const html::HtmlPage* Win32Backend::PageOf(const HtmlView& view) {
  // The object of an HTML view is always of its kind's class.
  const auto* object = static_cast<const HtmlViewControl*>(ObjectOf(view));
  return object == nullptr ? nullptr : &object->Page();
}

}  // namespace kx
