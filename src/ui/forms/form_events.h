#pragma once
// The events a form raises to its window logic. A window's logic derives from this and tells
// controls apart by name and index, as in `if (c.Is("imgButton", 9))`.

#include "ui/forms/geometry.h"

namespace kx {

class Control;
class ListView;
class Timer;

// Mouse buttons as bits, with the system's values.
inline constexpr int kLeftButton = 1;
inline constexpr int kRightButton = 2;
inline constexpr int kMiddleButton = 4;

// Shift state bits of key events.
inline constexpr int kShiftKey = 1;
inline constexpr int kCtrlKey = 2;
inline constexpr int kAltKey = 4;

class FormEvents {
 public:
  virtual ~FormEvents() = default;
  virtual void Load() {}
  virtual void Activate() {}
  // Answer false to refuse the unload (the window stays open).
  virtual bool QueryUnload() { return true; }
  virtual void Unload() {}

  // `over` is the label or image under the pointer, the frame whose background it is over, or
  // null for the form's own background. `at` is relative to `over` (or to the form).
  virtual void MouseMove(Control* /*over*/, int /*buttons*/, Point /*at*/) {}
  virtual void MouseDown(Control* /*over*/, int /*button*/, Point /*at*/) {}
  virtual void MouseUp(Control* /*over*/, int /*button*/, Point /*at*/) {}
  virtual void Click(Control& /*control*/) {}
  // A press while input is set aside (a wait runs): the window may be moved, as its title bar
  // would move it, but nothing may be started. Comes instead of MouseDown.
  virtual void MoveOnlyPress(Control* /*over*/, int /*button*/) {}

  // `control` is null for the form's key preview. Setting `key` to 0 eats the key.
  virtual void KeyDown(Control* /*control*/, int& /*key*/, int /*shift*/) {}
  // Setting `key` to 0 drops the character.
  virtual void KeyPress(Control* /*control*/, char& /*key*/) {}
  virtual void Change(Control& /*control*/) {}
  virtual void GotFocus(Control& /*control*/) {}
  virtual void LostFocus(Control& /*control*/) {}
  virtual void ItemCheck(ListView& /*list*/, int /*row*/) {}
  // An item of a control's menu was chosen (HtmlView::MenuItems), by its index.
  virtual void MenuCommand(Control& /*control*/, int /*item*/) {}

  virtual void Tick(Timer& /*timer*/) {}
};

}  // namespace kx
