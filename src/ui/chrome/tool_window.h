#pragma once
// The base of the four tool windows (and the program's other chrome'd windows): owns the form and
// its chrome and wires the chrome rules to the form's events. A window derives from it, adds its
// controls in its constructor and overrides the events it needs, calling the base first.

#include <string>

#include "ui/chrome/window_chrome.h"
#include "ui/chrome/window_context.h"
#include "ui/forms/form.h"

namespace kx {

class ToolWindow : public FormEvents {
 public:
  // `design_caption` follows `HeadingPrefix` and one blank in the caption.
  ToolWindow(WindowContext& context, std::string form_name, std::string design_caption, ChromeDescription spec);
  ~ToolWindow() override;

  Form& GetForm() { return form_; }
  WindowChrome& Chrome() { return chrome_; }

  // Load: caption, size at load, button set-up, placement, docking, start of the animation.
  void Load() override;
  // Every activation: placement under the launcher.
  void Activate() override;
  // Unload: animation stopped, docking released, then the application ends if this was the last
  // window.
  void Unload() override;
  void MouseMove(Control* over, int buttons, Point at) override;
  void MouseDown(Control* over, int button, Point at) override;
  void Click(Control& control) override;
  void Tick(Timer& timer) override;

 protected:
  // Adds the close pair (24 x 24 pixels, tooltip "Close") at its images `first` and `first + 1`.
  void AddClosePair(int first, Point at, const std::string& picture);

  WindowContext& context_;
  Form form_;
  std::string design_caption_;
  WindowChrome chrome_;
};

}  // namespace kx
