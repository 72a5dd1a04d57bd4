/*
 * Maps one Form onto Win32 windows. The constructor makes the top-level popup and the tooltip
 * window, creates the object and window of every control, and applies the form's region. Changes
 * to the model arrive through FormChanged, ControlChanged and ControlAdded. Window messages arrive
 * through Handle, which deals with the form's own window and passes the rest to HandleContainer,
 * the code the form's window shares with frame windows. Once form_ is null (after Detach or in
 * destruction), the change handlers do nothing.
 */
#include "ui/forms/win32/form_window_win.h"

#include <commctrl.h>
#include <windowsx.h>

namespace kx {
namespace {

// Every message that is not a left or right button message counts as middle, so only button
// messages should reach this.
int ButtonOf(UINT msg) {
  switch (msg) {
    case WM_LBUTTONDOWN:
    case WM_LBUTTONUP: return kLeftButton;
    case WM_RBUTTONDOWN:
    case WM_RBUTTONUP: return kRightButton;
    default: return kMiddleButton;
  }
}

// Translates the MK_ flags of a mouse message's wParam into the toolkit's button bits.
int ButtonsHeld(WPARAM wp) {
  int buttons = 0;
  if (wp & MK_LBUTTON) buttons |= kLeftButton;
  if (wp & MK_RBUTTON) buttons |= kRightButton;
  if (wp & MK_MBUTTON) buttons |= kMiddleButton;
  return buttons;
}

// GET_X_LPARAM and GET_Y_LPARAM sign-extend, so points left of or above the client area, seen
// during capture, stay negative.
Point PointOf(LPARAM lp) {
  return {GET_X_LPARAM(lp), GET_Y_LPARAM(lp)};
}

Rect RectOf(const RECT& r) {
  return {r.left, r.top, r.right, r.bottom};
}

}  // namespace

Win32FormView::Win32FormView(Win32Backend& backend, Form& form)
    : backend_(backend), form_(&form), gdi_(backend.Pictures()) {
  RegisterToolkitClasses();
  HWND owner = nullptr;
  if (form.Owner() != nullptr) owner = reinterpret_cast<HWND>(Win32Backend::WindowOf(*form.Owner()));
  // A form shown in the taskbar gets WS_EX_APPWINDOW. An unowned form kept out of the taskbar
  // becomes a tool window. An owned form gets no extra style.
  DWORD ex_style = form.ShowInTaskbar() ? WS_EX_APPWINDOW : (owner == nullptr ? WS_EX_TOOLWINDOW : 0);
  const Rect& b = form.Bounds();
  // The creation parameter is this view as a WindowTarget, the interface whose Handle receives the
  // window's messages.
  window_.reset(CreateWindowExA(
      ex_style, kFormClass, form.Caption().c_str(), WS_POPUP | WS_CLIPCHILDREN | WS_SYSMENU | WS_MINIMIZEBOX, b.left,
      b.top, b.Width(), b.Height(), owner, nullptr, GetModuleHandleA(nullptr), static_cast<WindowTarget*>(this)));
  tooltip_.reset(CreateWindowExA(WS_EX_TOPMOST, TOOLTIPS_CLASSA, nullptr, WS_POPUP | TTS_ALWAYSTIP | TTS_NOPREFIX,
                                 CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, Window(), nullptr,
                                 GetModuleHandleA(nullptr), nullptr));
  // Long tips wrap at 300 pixels.
  SendMessageA(tooltip_.get(), TTM_SETMAXTIPWIDTH, 0, 300);
  // Realise creates each control's container first, so frames exist before the controls inside
  // them.
  for (const auto& control : form.Controls()) Realise(*control);
  ApplyRegion();
}

Win32FormView::~Win32FormView() {
  // From here no message reaches the form or a control: the trampolines see it detached.
  form_ = nullptr;
}

// The window is only hidden here, not destroyed. It goes when window_ is destroyed, and until then
// no change reaches it.
void Win32FormView::Detach() {
  form_ = nullptr;
  if (Window() != nullptr) ShowWindow(Window(), SW_HIDE);
}

Win32Control* Win32FormView::ControlObject(const Control& control) const {
  const auto it = controls_.find(&control);
  return it == controls_.end() ? nullptr : it->second.get();
}

Win32Control* Win32FormView::ControlOfWindow(HWND child) const {
  const auto it = by_window_.find(child);
  return it == by_window_.end() ? nullptr : it->second;
}

// While a frame has no object or window, its controls fall back to the form's window.
HWND Win32FormView::ContainerWindow(const Control& control) const {
  if (control.Container() == nullptr) return Window();
  const Win32Control* frame = ControlObject(*control.Container());
  return frame != nullptr && frame->Window() != nullptr ? frame->Window() : Window();
}

// ---- Controls ----

Win32Control& Win32FormView::Realise(Control& control) {
  // Realising is idempotent. Recursing into the container first lets ContainerWindow find the
  // parent window below.
  if (Win32Control* known = ControlObject(control)) return *known;
  if (control.Container() != nullptr) Realise(*control.Container());
  // The object is stored before Create runs, so ControlObject finds it while its window is being
  // made.
  Win32Control& made = *controls_.emplace(&control, MakeWin32Control(*this, control)).first->second;
  made.Create(ContainerWindow(control));
  // The tooltip is set up after Create, so a control with a window gets a tool tied to that
  // window.
  UpdateTool(control);
  return made;
}

// This map is how WM_COMMAND, WM_NOTIFY and WM_CTLCOLOR messages find their control.
void Win32FormView::Adopted(Win32Control& control) {
  by_window_[control.Window()] = &control;
}

void Win32FormView::ControlAdded(Control& control) {
  if (form_ == nullptr) return;
  Realise(control);
  // A windowless control is drawn by its container, which is repainted to show it.
  if (control.Windowless()) InvalidateContainerOf(control);
}

void Win32FormView::InvalidateContainerOf(const Control& control) {
  InvalidateRect(ContainerWindow(control), nullptr, FALSE);
}

void Win32FormView::ControlChanged(Control& control, ControlChange change) {
  if (form_ == nullptr) return;
  // These three changes affect a tool's text, rectangle or presence, so the tool is rebuilt.
  if (change == ControlChange::kToolTip || change == ControlChange::kBounds || change == ControlChange::kVisible) {
    UpdateTool(control);
  }
  if (Win32Control* object = ControlObject(control)) object->Changed(change);
}

// Any old tool is removed first, identified the same way it was added: by the child window with
// TTF_IDISHWND, or by the stored id on the container. A new tool is then added only when there is
// tip text and the control is shown.
void Win32FormView::UpdateTool(const Control& control) {
  TOOLINFOA info{};
  info.cbSize = sizeof info;
  const Win32Control* object = ControlObject(control);
  HWND child = object != nullptr ? object->Window() : nullptr;
  auto it = tool_ids_.find(&control);
  if (it != tool_ids_.end()) {
    info.hwnd = child != nullptr ? GetParent(child) : ContainerWindow(control);
    info.uId = child != nullptr ? reinterpret_cast<UINT_PTR>(child) : it->second;
    if (child != nullptr) info.uFlags = TTF_IDISHWND;
    SendMessageA(tooltip_.get(), TTM_DELTOOLA, 0, reinterpret_cast<LPARAM>(&info));
    tool_ids_.erase(it);
  }
  // Because the entry was already erased, a hidden or tipless control has no tool, and the next
  // call removes nothing.
  if (control.ToolTip().empty() || !control.Shown()) return;
  info = TOOLINFOA{};
  info.cbSize = sizeof info;
  // TTF_SUBCLASS lets the tooltip watch the mouse messages of the tool's window itself.
  info.uFlags = TTF_SUBCLASS;
  info.lpszText = const_cast<char*>(control.ToolTip().c_str());
  UINT_PTR id = next_tool_id_++;
  if (child != nullptr) {
    info.uFlags |= TTF_IDISHWND;
    info.hwnd = GetParent(child);
    info.uId = reinterpret_cast<UINT_PTR>(child);
  } else {
    // A windowless control's tool is the rectangle of its bounds inside its container's window.
    info.hwnd = ContainerWindow(control);
    info.uId = id;
    info.rect = ToRect(control.Bounds());
  }
  SendMessageA(tooltip_.get(), TTM_ADDTOOLA, 0, reinterpret_cast<LPARAM>(&info));
  tool_ids_[&control] = id;
}

void Win32FormView::SetFocus(Control& control) {
  const Win32Control* object = ControlObject(control);
  // Windowless, hidden and disabled controls never take the system focus.
  if (object != nullptr && object->Window() != nullptr && control.Shown() && control.Enabled()) {
    ::SetFocus(object->Window());
  }
}

// ---- The form's window ----

void Win32FormView::FormChanged(FormChange change) {
  // Changes are ignored after Detach and before the window exists.
  if (form_ == nullptr || Window() == nullptr) return;
  switch (change) {
    case FormChange::kCaption: SetWindowTextA(Window(), form_->Caption().c_str()); break;
    case FormChange::kBounds: {
      const Rect& b = form_->Bounds();
      SetWindowPos(Window(), nullptr, b.left, b.top, b.Width(), b.Height(), SWP_NOZORDER | SWP_NOACTIVATE);
      break;
    }
    case FormChange::kVisible:
      ShowWindow(Window(), form_->Visible() ? SW_SHOW : SW_HIDE);
      // A shown form is brought to the front and painted at once rather than waiting for its paint
      // message.
      if (form_ != nullptr && form_->Visible()) {
        SetForegroundWindow(Window());
        UpdateWindow(Window());
      }
      break;
    case FormChange::kRegion: ApplyRegion(); break;
    case FormChange::kPicture: InvalidateRect(Window(), nullptr, FALSE); break;
    case FormChange::kEnabled: EnableWindow(Window(), form_->Enabled()); break;
  }
}

// An empty region removes any shape from the window. Otherwise every part is ORed into an
// initially empty region, so the parts form a union.
void Win32FormView::ApplyRegion() {
  const Region& region = form_->GetRegion();
  if (region.Empty()) {
    SetWindowRgn(Window(), nullptr, TRUE);
    return;
  }
  GdiObject<HRGN> whole(CreateRectRgn(0, 0, 0, 0));
  for (const RegionPart& part : region.parts) {
    const Rect& r = part.rect;
    GdiObject<HRGN> piece(
        part.ellipse_width == 0 && part.ellipse_height == 0
            ? CreateRectRgn(r.left, r.top, r.right, r.bottom)
            // The system's rounded regions stop one pixel short of their
            // right and bottom: one more covers the rectangle asked for.
            : CreateRoundRectRgn(r.left, r.top, r.right + 1, r.bottom + 1, part.ellipse_width, part.ellipse_height));
    // Each piece is deleted by its GdiObject at the end of the iteration; only the combined region
    // is kept.
    CombineRgn(whole.Get(), whole.Get(), piece.Get(), RGN_OR);
  }
  // The window owns its region from here on.
  SetWindowRgn(Window(), whole.Release(), TRUE);
}

void Win32FormView::DragWithPointer() {
  // The system moves the window as if its title bar had been grabbed; the call returns when the
  // button is released.
  ReleaseCapture();
  // The message acts as a press on the caption, which starts the system's move loop.
  SendMessageA(Window(), WM_NCLBUTTONDOWN, HTCAPTION, 0);
}

LRESULT Win32FormView::Handle(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
  switch (msg) {
    case WM_ACTIVATE:
      // Only activation is reported, never deactivation.
      if (LOWORD(wp) != WA_INACTIVE) form_->InputActivated();
      break;
    case WM_WINDOWPOSCHANGED: {
      RECT r;
      // GetWindowRect gives screen coordinates, so the form receives its outer bounds on screen
      // after every move or resize.
      GetWindowRect(hwnd, &r);
      form_->InputMoved(RectOf(r));
      break;
    }
    // Returning without DefWindowProcA keeps the system from destroying the window; the form
    // decides whether to close.
    case WM_CLOSE: form_->InputCloseRequest(); return 0;
    // The move-size loop of a window the docking registered: every step passes its hook.
    case WM_ENTERSIZEMOVE:
      if (hook_ != nullptr) hook_->EnterSizeMove(*form_);
      break;
    case WM_MOVING:
      if (hook_ != nullptr) {
        auto* r = reinterpret_cast<RECT*>(lp);
        *r = ToRect(hook_->Moving(*form_, RectOf(*r)));
        return TRUE;
      }
      break;
    case WM_SIZING:
      if (hook_ != nullptr) {
        auto* r = reinterpret_cast<RECT*>(lp);
        *r = ToRect(hook_->Sizing(*form_, static_cast<int>(wp), RectOf(*r)));
        return TRUE;
      }
      break;
    default: break;
  }
  // Everything else is handled as for any window that holds controls, with a null container
  // meaning the form itself.
  return HandleContainer(nullptr, hwnd, msg, wp, lp,
                         [this](HDC dc, const RECT& client) { PaintFormBackground(dc, client); });
}

// ---- What the form's window and its frames share ----

LRESULT Win32FormView::HandleContainer(Frame* container, HWND hwnd, UINT msg, WPARAM wp, LPARAM lp,
                                       const std::function<void(HDC, const RECT&)>& background) {
  switch (msg) {
    case WM_ERASEBKGND: return 1;  // painted whole, off screen
    case WM_PAINT: PaintContainer(container, hwnd, background); return 0;
    // Positions are in the client coordinates of `hwnd`, and `container` tells the form which
    // window that is.
    case WM_MOUSEMOVE: form_->InputMouseMove(container, PointOf(lp), ButtonsHeld(wp)); return 0;
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN:
    case WM_MBUTTONDOWN:
      // The capture lets the release reach the control that saw the press.
      SetCapture(hwnd);
      form_->InputMouseDown(container, PointOf(lp), ButtonOf(msg));
      return 0;
    case WM_LBUTTONUP:
    case WM_RBUTTONUP:
    case WM_MBUTTONUP:
      // Only this window's own capture is released.
      if (GetCapture() == hwnd) ReleaseCapture();
      form_->InputMouseUp(container, PointOf(lp), ButtonOf(msg));
      return 0;
    case WM_COMMAND:
      // The control's window is in lParam; a message with no matching window is swallowed.
      if (Win32Control* child = ControlOfWindow(reinterpret_cast<HWND>(lp))) child->Command(HIWORD(wp));
      return 0;
    case WM_NOTIFY: {
      const auto* header = reinterpret_cast<const NMHDR*>(lp);
      if (Win32Control* child = ControlOfWindow(header->hwndFrom)) child->Notify(*header);
      return 0;
    }
    case WM_CTLCOLORSTATIC:
    case WM_CTLCOLORBTN:
      // A child that supplies a brush colours its own background; otherwise the default handling
      // applies.
      if (Win32Control* child = ControlOfWindow(reinterpret_cast<HWND>(lp))) {
        if (HBRUSH brush = child->Background(reinterpret_cast<HDC>(wp))) return reinterpret_cast<LRESULT>(brush);
      }
      break;
    default: break;
  }
  return DefWindowProcA(hwnd, msg, wp, lp);
}

// The background is drawn first, then the visible children in the order ChildrenOf returns them,
// so later ones cover earlier ones. Only controls with a Win32 object are painted.
void Win32FormView::PaintContainer(const Frame* container, HWND hwnd,
                                   const std::function<void(HDC, const RECT&)>& background) {
  PAINTSTRUCT ps;
  HDC screen = BeginPaint(hwnd, &ps);
  RECT client;
  GetClientRect(hwnd, &client);
  {
    // Everything is drawn off screen and copied in one go: no flicker while the window grows.
    OffscreenCanvas canvas(screen, client.right, client.bottom);
    background(canvas.Dc(), client);
    for (Control* c : form_->ChildrenOf(container)) {
      if (!c->Visible()) continue;
      if (Win32Control* object = ControlObject(*c)) object->Paint(canvas.Dc());
    }
    // The canvas is copied while still alive; its scope closes before EndPaint.
    BitBlt(screen, 0, 0, client.right, client.bottom, canvas.Dc(), 0, 0, SRCCOPY);
  }
  EndPaint(hwnd, &ps);
}

// The picture is drawn at its own size from the top-left corner, not stretched, over the back
// colour.
void Win32FormView::PaintFormBackground(HDC dc, const RECT& client) {
  FillRect(dc, &client, gdi_.BrushOf(form_->BackColour()));
  if (form_->Picture().empty()) return;
  const PictureBitmap picture = gdi_.PictureOf(form_->Picture());
  DrawPicture(dc, picture, RECT{0, 0, picture.size.cx, picture.size.cy});
}

}  // namespace kx
