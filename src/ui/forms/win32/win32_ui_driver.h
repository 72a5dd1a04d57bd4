#pragma once
// Input to real windows, message by message, as the system delivers a user's: the Win32 side of
// the shared scenario table.

#include "platform/event_loop.h"
#include "ui/forms/ui_driver.h"

namespace kx {

class Win32UiDriver final : public UiDriver {
 public:
  explicit Win32UiDriver(EventLoop& loop) : loop_(loop) {}
  void MovePointer(Form& form, Point at) override;
  void Hover(Control& control) override { MovePointer(*control.Owner(), CentreOf(control)); }
  void PressMouse(Form& form, Point at, int button) override;
  void Click(Control& control) override;
  void Focus(Control& control) override;
  void Type(Control& control, std::string_view text) override;
  void PressKey(Control& control, int key, int shift = 0) override;
  // Lets every queued message and posted task run.
  void Settle() override;

 private:
  EventLoop& loop_;
};

}  // namespace kx
