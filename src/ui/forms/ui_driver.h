#pragma once
// Input as a user gives it, for tests and scenario tables: the same calls drive the headless model
// and real windows, so that the two backends cannot drift apart.

#include <string_view>

#include "ui/forms/form.h"

namespace kx {

class UiDriver {
 public:
  virtual ~UiDriver() = default;
  // Moves the pointer over `at` in the form's client area.
  virtual void MovePointer(Form& form, Point at) = 0;
  // Moves the pointer over the centre of a control.
  virtual void Hover(Control& control) = 0;
  // Presses and releases a mouse button at `at` (the pointer moves there first).
  virtual void PressMouse(Form& form, Point at, int button) = 0;
  // A left click at the centre of a control.
  virtual void Click(Control& control) = 0;
  virtual void Focus(Control& control) = 0;
  // Gives the control the focus and types the characters one by one.
  virtual void Type(Control& control, std::string_view text) = 0;
  // Gives the control the focus and presses one key (Enter, Esc, Tab, Backspace...).
  virtual void PressKey(Control& control, int key, int shift = 0) = 0;
  // Lets everything queued by the input so far run.
  virtual void Settle() = 0;
};

// The centre of a control in its form's client area.
inline Point CentreOf(const Control& control) {
  const Rect r = control.Owner()->FormBoundsOf(control);
  return {r.left + r.Width() / 2, r.top + r.Height() / 2};
}

}  // namespace kx
