/*
 * Turns a model control into its kind's Win32Control and carries the model's changes to the
 * window. MakeWin32Control picks the class from the control's kind. Adopt takes the window made by
 * a kind's Create, tells the view, and matches the window's enabled and visible state to the
 * model. Changed handles placement, visibility, enabled state and z-order itself and passes the
 * rest to the kind's Update.
 */
#include "ui/forms/win32/win32_control_win.h"

#include "ui/forms/win32/form_window_win.h"
#include "ui/forms/win32/frame_control_win.h"
#include "ui/forms/win32/html_view_control_win.h"
#include "ui/forms/win32/list_view_control_win.h"
#include "ui/forms/win32/system_controls_win.h"
#include "ui/forms/win32/windowless_controls_win.h"

namespace kx {

std::unique_ptr<Win32Control> MakeWin32Control(Win32FormView& view, Control& control) {
  switch (control.Kind()) {
    case ControlKind::kLabel: return std::make_unique<LabelControl>(view, static_cast<Label&>(control));
    case ControlKind::kImage: return std::make_unique<ImageControl>(view, static_cast<Image&>(control));
    case ControlKind::kShape: return std::make_unique<ShapeControl>(view, static_cast<Shape&>(control));
    case ControlKind::kLine: return std::make_unique<LineControl>(view, static_cast<Line&>(control));
    case ControlKind::kTextBox: return std::make_unique<TextBoxControl>(view, static_cast<TextBox&>(control));
    case ControlKind::kCheckBox: return std::make_unique<CheckBoxControl>(view, static_cast<CheckBox&>(control));
    case ControlKind::kPushButton: return std::make_unique<PushButtonControl>(view, static_cast<PushButton&>(control));
    case ControlKind::kFrame: return std::make_unique<FrameControl>(view, static_cast<Frame&>(control));
    case ControlKind::kListView: return std::make_unique<ListViewControl>(view, static_cast<ListView&>(control));
    case ControlKind::kHtmlView: return std::make_unique<HtmlViewControl>(view, static_cast<HtmlView&>(control));
  }
  // Reached only for a kind outside the listed ones; the caller then gets null.
  return nullptr;
}

int KeyShiftState() {
  int shift = 0;
  // GetKeyState is negative while a key is held, so each held key adds its flag.
  if (GetKeyState(VK_SHIFT) < 0) shift |= kShiftKey;
  if (GetKeyState(VK_CONTROL) < 0) shift |= kCtrlKey;
  if (GetKeyState(VK_MENU) < 0) shift |= kAltKey;
  return shift;
}

bool Win32Control::Attached() const {
  return view_.GetForm() != nullptr;
}

bool Win32Control::InputSetAside() const {
  Form* form = view_.GetForm();
  // Without a form, input is never set aside.
  return form != nullptr && form->App().InputSetAside();
}

LRESULT Win32Control::Handle(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
  return DefWindowProcA(hwnd, msg, wp, lp);
}

void Win32Control::Adopt(HWND hwnd) {
  hwnd_ = hwnd;
  view_.Adopted(*this);
  EnableWindow(hwnd_, model_.Enabled());
  // SW_SHOWNA shows the window without activating it, so adopting a control does not take
  // activation from the form.
  ShowWindow(hwnd_, model_.Visible() ? SW_SHOWNA : SW_HIDE);
}

void Win32Control::Changed(ControlChange change) {
  if (hwnd_ == nullptr) {
    // A windowless control has no window to update, so its container repaints it instead.
    view_.InvalidateContainerOf(model_);
    return;
  }
  switch (change) {
    case ControlChange::kBounds: {
      HWND container = view_.ContainerWindow(model_);
      // When the model now belongs to another container window, the child is moved into it first,
      // so the bounds below count in that container's coordinates.
      if (GetParent(hwnd_) != container) SetParent(hwnd_, container);
      const Rect& b = model_.Bounds();
      MoveWindow(hwnd_, b.left, b.top, b.Width(), b.Height(), TRUE);
      break;
    }
    case ControlChange::kVisible: ShowWindow(hwnd_, model_.Visible() ? SW_SHOWNA : SW_HIDE); break;
    case ControlChange::kEnabled: EnableWindow(hwnd_, model_.Enabled()); break;
    case ControlChange::kZOrder:
      SetWindowPos(hwnd_, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
      break;
    default:
      Update(change);
      // Repaints after the kind's update without erasing the background first.
      InvalidateRect(hwnd_, nullptr, FALSE);
      break;
  }
}

}  // namespace kx
