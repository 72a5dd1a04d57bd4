#pragma once
// What a backend gives the portable toolkit: one view per loaded form, the screen, the pointer and
// modal loops. The Win32 backend makes real windows; the headless one keeps the model only.

#include <memory>

#include "ui/forms/control.h"
#include "ui/forms/geometry.h"

namespace kx {

class Form;

struct ScreenInfo {
  Size screen{1024, 768};
  Rect work_area{0, 0, 1024, 768};  // the primary screen less the task bar
  int twips_per_pixel_x = kTwipsPerPixelAt96Dpi;
  int twips_per_pixel_y = kTwipsPerPixelAt96Dpi;
};

enum class FormChange { kCaption, kBounds, kVisible, kRegion, kPicture, kEnabled };

// Receives the steps of a window's move-size loop (the docking's hook). Rectangles in screen pixels.
class MoveSizeHandler {
 public:
  virtual ~MoveSizeHandler() = default;
  virtual void EnterSizeMove(Form& form) = 0;
  virtual Rect Moving(Form& form, const Rect& proposed) = 0;
  // `edge`: the system's sizing edge (1 left, 2 right, 3 top, 4 top-left, 5 top-right, 6 bottom,
  // 7 bottom-left, 8 bottom-right).
  virtual Rect Sizing(Form& form, int edge, const Rect& proposed) = 0;
};

class FormView {
 public:
  virtual ~FormView() = default;
  virtual void FormChanged(FormChange change) = 0;
  virtual void ControlChanged(Control& control, ControlChange change) = 0;
  virtual void ControlAdded(Control& control) = 0;
  virtual void SetFocus(Control& control) = 0;
  // Moves the window with the pointer until the left button is released, as if its title bar had
  // been grabbed; returns when the drag is over.
  virtual void DragWithPointer() = 0;
  // Routes the window's move-size loop through `handler`; null puts the window back as it was.
  virtual void HookMoveSize(MoveSizeHandler* handler) = 0;
  // The form is going away: no event may reach it from now on.
  virtual void Detach() = 0;
};

class Backend {
 public:
  virtual ~Backend() = default;
  virtual std::unique_ptr<FormView> CreateView(Form& form) = 0;
  virtual ScreenInfo Screen() const = 0;
  // In screen pixels.
  virtual Point PointerPosition() const = 0;
  // Runs a nested loop while `form` is shown modally, with the application's other windows
  // disabled; returns when the form is hidden or unloaded.
  virtual void RunModal(Form& form) = 0;
};

}  // namespace kx
