#pragma once
// The base of the four tool windows (and the program's other chrome'd windows): owns the form and
// its chrome and wires the chrome rules to the form's events. A window derives from it, adds its
// controls in its constructor and overrides the hooks it needs. The chrome's events are final:
// each runs the chrome's rule, then the window's hook, so no window can forget the chrome.

#include <string>

#include "ui/chrome/window_chrome.h"
#include "ui/chrome/window_context.h"
#include "ui/forms/form.h"

namespace kx {

class ToolWindow : public FormEvents {
 public:
  // `design_caption` follows `HeadingPrefix` and one blank in the caption.
  ToolWindow(WindowContext& context, std::string form_name, std::string design_caption, ChromeDescription description);
  ~ToolWindow() override;

  Form& GetForm() { return form_; }
  WindowChrome& Chrome() { return chrome_; }

  // Caption, size at load, button set-up, placement, docking and the start of the animation;
  // then OnLoad.
  void Load() final;
  // Placement under the launcher; then OnActivate.
  void Activate() final;
  // The window's answer (OnQueryUnload): false keeps it open.
  bool QueryUnload() final;
  // OnUnload first (the window's own clean-up), then the animation stopped and the docking
  // released; last, the application ends if this was its last main window.
  void Unload() final;
  // The hover rules; then OnMouseMove.
  void MouseMove(Control* over, int buttons, Point at) final;
  // The drag (returns once the window is dropped); then OnMouseDown.
  void MouseDown(Control* over, int button, Point at) final;
  // During a wait: the drag alone.
  void MoveOnlyPress(Control* over, int button) final;
  // A click on the close pair is the chrome's alone; any other click goes to OnClick.
  void Click(Control& control) final;
  // `tmExpand` is the chrome's; every other timer ticks into OnTick.
  void Tick(Timer& timer) final;
  // KeyDown, KeyPress, Change, GotFocus, LostFocus, MouseUp and ItemCheck have no chrome: a window
  // overrides them as they are.

 protected:
  virtual void OnLoad() {}
  virtual void OnActivate() {}
  virtual bool OnQueryUnload() { return true; }
  virtual void OnUnload() {}
  virtual void OnMouseMove(Control* /*over*/, int /*buttons*/, Point /*at*/) {}
  virtual void OnMouseDown(Control* /*over*/, int /*button*/, Point /*at*/) {}
  virtual void OnClick(Control& /*control*/) {}
  virtual void OnTick(Timer& /*timer*/) {}

  WindowContext& context_;
  Form form_;
  std::string design_caption_;
  WindowChrome chrome_;
};

}  // namespace kx
