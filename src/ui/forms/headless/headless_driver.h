#pragma once
// User input on the headless backend, with the routing a window system would give it: the pointer
// goes to the frame under it, clicks activate the form first, keys go to the focused control.

#include <chrono>

#include "ui/forms/headless/headless_backend.h"
#include "ui/forms/headless/loop_steps.h"
#include "ui/forms/ui_driver.h"

namespace kx {

class HeadlessDriver final : public UiDriver {
 public:
  HeadlessDriver(HeadlessBackend& backend, EventLoop& loop) : backend_(backend), loop_(loop) {}

  void MovePointer(Form& form, Point at) override;
  void Hover(Control& control) override { MovePointer(*control.Owner(), CentreOf(control)); }
  void PressMouse(Form& form, Point at, int button) override;
  void Click(Control& control) override;
  void Focus(Control& control) override;
  void Type(Control& control, std::string_view text) override;
  void PressKey(Control& control, int key, int shift = 0) override;
  void Settle() override { SettleLoop(loop_); }

  // Only the press (the half that starts a title-bar drag).
  void MouseDown(Form& form, Point at, int button);
  void MouseUp(Form& form, Point at, int button);
  // A title-bar drag: presses the left button at `grab` (client point of `form`) and moves the
  // pointer by (dx, dy) in `steps` equal steps before releasing it.
  void Drag(Form& form, Point grab, int dx, int dy, int steps = 4);
  // Opens the control's menu (a right click) and chooses the item with that text; false when the
  // control offers no such item.
  bool ChooseMenuItem(Control& control, std::string_view item);
  // Lets time pass, running due timer ticks in order.
  void Wait(std::chrono::milliseconds duration) { AdvanceLoop(loop_, duration); }

 private:
  // The frame under a client point of the form (deepest first), and the point relative to it.
  Frame* FrameAt(Form& form, Point at, Point& relative) const;
  void Deliver(Form& form, Point at, int kind, int button);

  HeadlessBackend& backend_;
  EventLoop& loop_;
};

}  // namespace kx
