#pragma once
// The toolkit on real windows. Every form is a borderless top-level window with its region; text
// boxes, check boxes, push buttons, frames, list views and HTML views are child windows; labels,
// images, shapes and lines are painted by their container, double-buffered. All window
// procedures go through one trampoline that hands the message to the form's view and catches
// every exception there.

#include <cstdint>
#include <functional>

#include "platform/event_loop.h"
#include "ui/forms/backend.h"
#include "ui/forms/controls.h"
#include "ui/forms/picture.h"

namespace kx {

// What a painted page measured, so that the view can set its scroll bar and keep its scroll
// position where the page's own script put it.
struct HtmlExtent {
  int page_height = 0;
  int scroll_top = 0;
};

// Paints an HTML view's page into a device context (passed as its handle's value) within `area`
// (client pixels), scrolled by the view's scroll position.
using HtmlPainter = std::function<HtmlExtent(std::uintptr_t dc, const Rect& area, const HtmlView& view)>;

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

  void SetHtmlPainter(HtmlPainter painter) { html_painter_ = std::move(painter); }
  const HtmlPainter& GetHtmlPainter() const { return html_painter_; }
  const PictureSource& Pictures() const { return pictures_; }

  // The window handle of a form (0 when it has none), for tests and for the program's entry.
  static std::uintptr_t WindowOf(const Form& form);
  // The child window of a windowed control (0 for a windowless one).
  static std::uintptr_t WindowOf(const Control& control);

 private:
  EventLoop& loop_;
  const PictureSource& pictures_;
  HtmlPainter html_painter_;
};

}  // namespace kx
