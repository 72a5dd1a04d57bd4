#pragma once
// One form as real windows: the top-level window, its child controls, and the painting of the
// windowless controls of the form and of each frame.

#include <windows.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "ui/forms/form.h"
#include "ui/forms/win32/gdi_objects_win.h"
#include "ui/forms/win32/win32_backend.h"

namespace kx {

class Win32FormView;

// What one window of ours stands for: the form itself (control null), a frame or an HTML view.
struct Surface {
  Win32FormView* view = nullptr;
  Control* control = nullptr;
};

class Win32FormView final : public FormView {
 public:
  Win32FormView(Win32Backend& backend, Form& form);
  ~Win32FormView() override;

  void FormChanged(FormChange change) override;
  void ControlChanged(Control& control, ControlChange change) override;
  void ControlAdded(Control& control) override;
  void SetFocus(Control& control) override;
  void DragWithPointer() override;
  void HookMoveSize(MoveSizeHandler* handler) override;
  void Detach() override;

  HWND Window() const { return hwnd_; }
  HWND ChildWindow(const Control& control) const;
  Form* GetForm() const { return form_; }
  MoveSizeHandler* Hook() const { return hook_; }
  WNDPROC HookedProcedure() const { return hook_previous_; }

  // The window procedure of our windows and of the subclassed child controls.
  LRESULT Handle(Surface& surface, HWND hwnd, UINT msg, WPARAM wp, LPARAM lp);
  LRESULT HandleChild(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp);

 private:
  void CreateChildren(const Frame* container);
  void CreateChild(Control& control);
  HWND ContainerWindow(const Control& control) const;
  Surface* NewSurface(Control* control);
  void ApplyChildState(Control& control, HWND child);
  void SyncList(ListView& list, HWND child);
  void Paint(Surface& surface, HWND hwnd);
  void UpdateHtmlScroll(HtmlView& html, HWND hwnd, const HtmlExtent& extent, int view_height);
  void OnHtmlScroll(HtmlView& html, HWND hwnd, WPARAM wp);
  void PaintBackground(HDC dc, const Surface& surface, const RECT& client);
  void PaintWindowless(HDC dc, const Frame* container);
  void Invalidate(const Control& control);
  void UpdateTool(const Control& control);
  void ApplyRegion();
  void OnCommand(WPARAM wp, LPARAM lp);
  void OnNotify(LPARAM lp);
  Control* ControlOf(HWND child) const;
  HFONT FontOf(const Font& font);
  HBRUSH BrushOf(Colour colour);
  HBITMAP PictureOf(const std::string& name, SIZE& size);

  Win32Backend& backend_;
  Form* form_;
  HWND hwnd_ = nullptr;
  HWND tooltip_ = nullptr;
  std::vector<std::unique_ptr<Surface>> surfaces_;
  std::map<const Control*, HWND> windows_;
  std::map<HWND, Control*> controls_by_window_;
  std::map<const Control*, UINT_PTR> tool_ids_;
  UINT_PTR next_tool_id_ = 1;
  std::map<std::string, GdiObject<HFONT>> fonts_;
  std::map<Colour, GdiObject<HBRUSH>> brushes_;
  std::map<std::string, GdiObject<HBITMAP>> pictures_;
  bool echo_suppressed_ = false;  // our own updates of child windows raise no events
  bool eat_next_char_ = false;    // a key eaten at KeyDown takes its character with it
  MoveSizeHandler* hook_ = nullptr;
  WNDPROC hook_previous_ = nullptr;
};

}  // namespace kx
