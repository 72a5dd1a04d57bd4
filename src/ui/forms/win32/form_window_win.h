#pragma once
// One form as real windows: the top-level window, the Win32 object of each of its controls, the
// tooltip window, and what the form's window and its frames share: painting the windowless
// controls, the mouse, and the reports of child controls, handed to the control they concern.

#include <windows.h>

#include <functional>
#include <map>
#include <memory>
#include <unordered_map>

#include "ui/forms/form.h"
#include "ui/forms/win32/gdi_cache_win.h"
#include "ui/forms/win32/win32_backend.h"
#include "ui/forms/win32/win32_control_win.h"
#include "ui/forms/win32/window_classes_win.h"

namespace kx {

class Win32FormView final : public FormView, public WindowTarget {
 public:
  Win32FormView(Win32Backend& backend, Form& form);
  ~Win32FormView() override;

  void FormChanged(FormChange change) override;
  void ControlChanged(Control& control, ControlChange change) override;
  void ControlAdded(Control& control) override;
  void SetFocus(Control& control) override;
  void DragWithPointer() override;
  void HookMoveSize(MoveSizeHandler* handler) override { hook_ = handler; }
  void Detach() override;

  // The form's own window.
  bool Attached() const override { return form_ != nullptr; }
  LRESULT Handle(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) override;

  HWND Window() const { return window_.get(); }
  // Null once the form is gone.
  Form* GetForm() const { return form_; }
  Win32Control* ControlObject(const Control& control) const;
  GdiCache& Gdi() { return gdi_; }

  // For the controls. The window that holds `control`: its frame's, or the form's.
  HWND ContainerWindow(const Control& control) const;
  // A control's window is made: its reports reach it from now on.
  void Adopted(Win32Control& control);
  void InvalidateContainerOf(const Control& control);
  // The messages of a window that holds controls (`container` null: the form's own window).
  // `background` paints what lies behind its windowless controls.
  LRESULT HandleContainer(Frame* container, HWND hwnd, UINT msg, WPARAM wp, LPARAM lp,
                          const std::function<void(HDC, const RECT&)>& background);

 private:
  // Makes the control's object and window, its container's first.
  Win32Control& Realise(Control& control);
  void PaintContainer(const Frame* container, HWND hwnd, const std::function<void(HDC, const RECT&)>& background);
  void PaintFormBackground(HDC dc, const RECT& client);
  void UpdateTool(const Control& control);
  void ApplyRegion();
  Win32Control* ControlOfWindow(HWND child) const;

  Win32Backend& backend_;
  Form* form_;
  GdiCache gdi_;
  std::unordered_map<const Control*, std::unique_ptr<Win32Control>> controls_;
  std::map<HWND, Win32Control*> by_window_;
  std::map<const Control*, UINT_PTR> tool_ids_;
  UINT_PTR next_tool_id_ = 1;
  MoveSizeHandler* hook_ = nullptr;
  // Declared last, destroyed first: the windows go (children with them) while their objects live.
  UniqueWindow window_;
  UniqueWindow tooltip_;
};

}  // namespace kx
