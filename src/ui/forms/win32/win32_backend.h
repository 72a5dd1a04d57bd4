#pragma once
// The toolkit on real windows. Every form is a borderless top-level window with its region; text
// boxes, check boxes, push buttons, frames, list views and HTML views are child windows; labels,
// images, shapes and lines are painted by their container, double-buffered. Each control has an
// object of its kind's class; every window procedure goes through one trampoline that hands the
// message to the object the window stands for and catches every exception there.

#include <cstdint>

#include "platform/event_loop.h"
#include "ui/forms/backend.h"
#include "ui/forms/controls.h"
#include "ui/forms/picture.h"

namespace kx {

namespace html {
class HtmlPage;
}

class Win32Backend final : public Backend {
 public:
  Win32Backend(EventLoop& loop, const PictureSource& pictures);
  ~Win32Backend() override;
  Win32Backend(const Win32Backend&) = delete;
  Win32Backend& operator=(const Win32Backend&) = delete;

  std::unique_ptr<FormView> CreateView(Form& form) override;
  ScreenInfo Screen() const override;
  Point PointerPosition() const override;
  void RunModal(Form& form) override;

  const PictureSource& Pictures() const { return pictures_; }

  // The window handle of a form (0 when it has none), for tests and for the program's entry.
  static std::uintptr_t WindowOf(const Form& form);
  // The child window of a windowed control (0 for a windowless one).
  static std::uintptr_t WindowOf(const Control& control);
  // An HTML view's page as its window last painted it (null before the view has a window), for
  // tests to read instead of the screen.
  static const html::HtmlPage* PageOf(const HtmlView& view);

 private:
  EventLoop& loop_;
  const PictureSource& pictures_;
};

}  // namespace kx
