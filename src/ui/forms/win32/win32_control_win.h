#pragma once
// One control of a form on real windows. Each kind has its own class: how it makes its window (or
// none, when its container paints it), how the model's changes reach the screen, what its window
// reports back and how it paints. The form's view keeps one object per control and dispatches to
// it; a new kind is one class and one line of MakeWin32Control.

#include <windows.h>

#include <memory>

#include "ui/forms/control.h"
#include "ui/forms/win32/window_classes_win.h"

namespace kx {

class Win32FormView;

class Win32Control : public WindowTarget {
 public:
  Win32Control(Win32FormView& view, Control& model) : view_(view), model_(model) {}
  ~Win32Control() override = default;
  Win32Control(const Win32Control&) = delete;
  Win32Control& operator=(const Win32Control&) = delete;

  Control& Model() const { return model_; }
  // The control's own window; null for a control its container paints.
  HWND Window() const { return hwnd_; }

  // Makes the control's window in `parent` with the model's state. Windowless kinds make none.
  virtual void Create(HWND /*parent*/) {}
  // A change of the model. Place, visibility, enabled state and z-order are the same for every
  // windowed kind; the rest goes to Update. A windowless control has its container repainted.
  void Changed(ControlChange change);
  // Draws a windowless control into its container's off-screen picture.
  virtual void Paint(HDC /*dc*/) {}
  // What the control's window reports to its parent: a WM_COMMAND code, a WM_NOTIFY header.
  virtual void Command(UINT /*code*/) {}
  virtual void Notify(const NMHDR& /*header*/) {}
  // WM_CTLCOLOR*: the brush of the control's background (its text's background colour set in
  // `dc`), or null for the system's.
  virtual HBRUSH Background(HDC /*dc*/) { return nullptr; }

  // The messages of the control's own window (a surface of ours, or a subclassed system control).
  bool Attached() const override;
  LRESULT Handle(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) override;
  bool InputSetAside() const override;

 protected:
  // The kind's own part of a model change (text, look, value, rows, scroll) to its window.
  virtual void Update(ControlChange /*change*/) {}
  // After Create: the window is the control's, enabled and shown as the model says.
  void Adopt(HWND hwnd);
  // While our own updates reach the window, what it reports back is not the user's doing.
  bool Quiet() const { return quiet_; }
  class Quietly {
   public:
    explicit Quietly(Win32Control& control) : control_(control), was_(control.quiet_) { control_.quiet_ = true; }
    ~Quietly() { control_.quiet_ = was_; }
    Quietly(const Quietly&) = delete;
    Quietly& operator=(const Quietly&) = delete;

   private:
    Win32Control& control_;
    bool was_;
  };

  Win32FormView& view_;
  Control& model_;
  HWND hwnd_ = nullptr;

 private:
  bool quiet_ = false;
};

std::unique_ptr<Win32Control> MakeWin32Control(Win32FormView& view, Control& control);

// Shift, Ctrl and Alt as the thread's key state holds them now, as the form's key events take them.
int KeyShiftState();

}  // namespace kx
