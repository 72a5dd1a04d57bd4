#include "ui/forms/win32/form_window_win.h"

#include <commctrl.h>
#include <windowsx.h>

#include <algorithm>
#include <cmath>
#include <optional>

#include "ui/forms/keys.h"
#include "ui/forms/win32/window_classes_win.h"

namespace kx {
namespace {

COLORREF ToColorRef(Colour c) {
  return static_cast<COLORREF>(c & 0x00FFFFFF);
}

RECT ToRect(const Rect& r) {
  return RECT{r.left, r.top, r.right, r.bottom};
}

int ShiftState() {
  int shift = 0;
  if (GetKeyState(VK_SHIFT) < 0) shift |= kShiftKey;
  if (GetKeyState(VK_CONTROL) < 0) shift |= kCtrlKey;
  if (GetKeyState(VK_MENU) < 0) shift |= kAltKey;
  return shift;
}

int ButtonOf(UINT msg) {
  switch (msg) {
    case WM_LBUTTONDOWN:
    case WM_LBUTTONUP: return kLeftButton;
    case WM_RBUTTONDOWN:
    case WM_RBUTTONUP: return kRightButton;
    default: return kMiddleButton;
  }
}

int ButtonsHeld(WPARAM wp) {
  int buttons = 0;
  if (wp & MK_LBUTTON) buttons |= kLeftButton;
  if (wp & MK_RBUTTON) buttons |= kRightButton;
  if (wp & MK_MBUTTON) buttons |= kMiddleButton;
  return buttons;
}

DWORD EditStyle(const TextBox& box) {
  DWORD style = WS_CHILD | WS_TABSTOP | ES_AUTOHSCROLL;
  if (box.MultiLine()) style |= ES_MULTILINE | ES_AUTOVSCROLL | ES_WANTRETURN | WS_VSCROLL;
  if (box.ReadOnly()) style |= ES_READONLY;
  if (box.Align() == Alignment::kCentre) style |= ES_CENTER;
  if (box.Align() == Alignment::kRight) style |= ES_RIGHT;
  return style;
}

UINT TextFormat(const Label& label) {
  UINT format = DT_HIDEPREFIX;  // "&&" shows one ampersand, as the classic labels do
  format |= label.Align() == Alignment::kCentre ? DT_CENTER : label.Align() == Alignment::kRight ? DT_RIGHT : DT_LEFT;
  format |= label.WordWrap() ? DT_WORDBREAK : DT_SINGLELINE;
  return format;
}

}  // namespace

Win32FormView::Win32FormView(Win32Backend& backend, Form& form) : backend_(backend), form_(&form) {
  RegisterToolkitClasses();
  HWND owner = nullptr;
  if (form.Owner() != nullptr) owner = reinterpret_cast<HWND>(Win32Backend::WindowOf(*form.Owner()));
  DWORD ex_style = form.ShowInTaskbar() ? WS_EX_APPWINDOW : (owner == nullptr ? WS_EX_TOOLWINDOW : 0);
  const Rect& b = form.Bounds();
  hwnd_ = CreateWindowExA(ex_style, kFormClass, form.Caption().c_str(),
                          WS_POPUP | WS_CLIPCHILDREN | WS_SYSMENU | WS_MINIMIZEBOX, b.left, b.top, b.Width(),
                          b.Height(), owner, nullptr, GetModuleHandleA(nullptr), NewSurface(nullptr));
  tooltip_ =
      CreateWindowExA(WS_EX_TOPMOST, TOOLTIPS_CLASSA, nullptr, WS_POPUP | TTS_ALWAYSTIP | TTS_NOPREFIX, CW_USEDEFAULT,
                      CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, hwnd_, nullptr, GetModuleHandleA(nullptr), nullptr);
  SendMessageA(tooltip_, TTM_SETMAXTIPWIDTH, 0, 300);
  CreateChildren(nullptr);
  ApplyRegion();
}

Win32FormView::~Win32FormView() {
  form_ = nullptr;
  if (hook_ != nullptr) HookMoveSize(nullptr);
  if (tooltip_ != nullptr) DestroyWindow(tooltip_);
  if (hwnd_ != nullptr) DestroyWindow(hwnd_);
}

void Win32FormView::Detach() {
  form_ = nullptr;
  if (hwnd_ != nullptr) ShowWindow(hwnd_, SW_HIDE);
}

Surface* Win32FormView::NewSurface(Control* control) {
  surfaces_.push_back(std::make_unique<Surface>(Surface{this, control}));
  return surfaces_.back().get();
}

HWND Win32FormView::ChildWindow(const Control& control) const {
  const auto it = windows_.find(&control);
  return it == windows_.end() ? nullptr : it->second;
}

Control* Win32FormView::ControlOf(HWND child) const {
  const auto it = controls_by_window_.find(child);
  return it == controls_by_window_.end() ? nullptr : it->second;
}

HWND Win32FormView::ContainerWindow(const Control& control) const {
  if (control.Container() == nullptr) return hwnd_;
  HWND frame = ChildWindow(*control.Container());
  return frame != nullptr ? frame : hwnd_;
}

// ---- Child windows ----

void Win32FormView::CreateChildren(const Frame* container) {
  for (Control* c : form_->ChildrenOf(container)) {
    CreateChild(*c);
    if (auto* frame = dynamic_cast<Frame*>(c)) CreateChildren(frame);
  }
}

void Win32FormView::CreateChild(Control& control) {
  if (control.Windowless()) {
    UpdateTool(control);
    return;
  }
  HINSTANCE instance = GetModuleHandleA(nullptr);
  HWND parent = ContainerWindow(control);
  const Rect& b = control.Bounds();
  HWND child = nullptr;
  switch (control.Kind()) {
    case ControlKind::kTextBox: {
      auto& box = static_cast<TextBox&>(control);
      child = CreateWindowExA(WS_EX_CLIENTEDGE, "EDIT", box.Text().c_str(), EditStyle(box), b.left, b.top, b.Width(),
                              b.Height(), parent, nullptr, instance, nullptr);
      break;
    }
    case ControlKind::kCheckBox:
      child = CreateWindowExA(0, "BUTTON", static_cast<CheckBox&>(control).Caption().c_str(),
                              WS_CHILD | WS_TABSTOP | BS_AUTOCHECKBOX, b.left, b.top, b.Width(), b.Height(), parent,
                              nullptr, instance, nullptr);
      break;
    case ControlKind::kPushButton: {
      auto& button = static_cast<PushButton&>(control);
      child = CreateWindowExA(0, "BUTTON", button.Caption().c_str(),
                              WS_CHILD | WS_TABSTOP | (button.IsDefault() ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON), b.left,
                              b.top, b.Width(), b.Height(), parent, nullptr, instance, nullptr);
      break;
    }
    case ControlKind::kListView:
      child =
          CreateWindowExA(WS_EX_CLIENTEDGE, WC_LISTVIEWA, "", WS_CHILD | WS_TABSTOP | LVS_REPORT | LVS_SHOWSELALWAYS,
                          b.left, b.top, b.Width(), b.Height(), parent, nullptr, instance, nullptr);
      break;
    case ControlKind::kFrame:
      child = CreateWindowExA(0, kSurfaceClass, "", WS_CHILD | WS_CLIPCHILDREN | WS_CLIPSIBLINGS, b.left, b.top,
                              b.Width(), b.Height(), parent, nullptr, instance, NewSurface(&control));
      break;
    case ControlKind::kHtmlView:
      child = CreateWindowExA(WS_EX_CLIENTEDGE, kSurfaceClass, "",
                              WS_CHILD | (static_cast<HtmlView&>(control).ScrollBars() ? WS_VSCROLL : 0), b.left, b.top,
                              b.Width(), b.Height(), parent, nullptr, instance, NewSurface(&control));
      break;
    default: return;
  }
  if (child == nullptr) return;
  windows_[&control] = child;
  controls_by_window_[child] = &control;
  if (control.Kind() != ControlKind::kFrame && control.Kind() != ControlKind::kHtmlView) {
    SetWindowSubclass(child, ChildControlProc, 1, reinterpret_cast<DWORD_PTR>(this));
  }
  ApplyChildState(control, child);
  UpdateTool(control);
}

void Win32FormView::ApplyChildState(Control& control, HWND child) {
  echo_suppressed_ = true;
  if (auto* box = dynamic_cast<TextBox*>(&control)) {
    SendMessageA(child, WM_SETFONT, reinterpret_cast<WPARAM>(FontOf(box->GetFont())), FALSE);
    SendMessageA(child, EM_SETLIMITTEXT, box->MaxLength() > 0 ? box->MaxLength() : 0x7FFFFFFE, 0);
    SendMessageA(child, EM_SETPASSWORDCHAR, static_cast<unsigned char>(box->PasswordChar()), 0);
    SendMessageA(child, EM_SETREADONLY, box->ReadOnly(), 0);
  } else if (auto* check = dynamic_cast<CheckBox*>(&control)) {
    SendMessageA(child, WM_SETFONT, reinterpret_cast<WPARAM>(FontOf(Font{})), FALSE);
    SendMessageA(child, BM_SETCHECK, check->Checked() ? BST_CHECKED : BST_UNCHECKED, 0);
  } else if (auto* button = dynamic_cast<PushButton*>(&control)) {
    SendMessageA(child, WM_SETFONT, reinterpret_cast<WPARAM>(FontOf(Font{})), FALSE);
    SendMessageA(child, BM_SETSTYLE, button->IsDefault() ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON, TRUE);
  } else if (auto* list = dynamic_cast<ListView*>(&control)) {
    SendMessageA(child, WM_SETFONT, reinterpret_cast<WPARAM>(FontOf(Font{})), FALSE);
    SyncList(*list, child);
  }
  echo_suppressed_ = false;
  EnableWindow(child, control.Enabled());
  ShowWindow(child, control.Visible() ? SW_SHOWNA : SW_HIDE);
}

void Win32FormView::SyncList(ListView& list, HWND child) {
  echo_suppressed_ = true;
  ListView_SetExtendedListViewStyle(child, LVS_EX_FULLROWSELECT | (list.CheckBoxes() ? LVS_EX_CHECKBOXES : 0));
  ListView_DeleteAllItems(child);
  while (ListView_DeleteColumn(child, 0)) {
  }
  int column = 0;
  for (const ListColumn& c : list.Columns()) {
    LVCOLUMNA lvc{};
    lvc.mask = LVCF_TEXT | LVCF_WIDTH;
    lvc.cx = c.width;
    lvc.pszText = const_cast<char*>(c.text.c_str());
    SendMessageA(child, LVM_INSERTCOLUMNA, column++, reinterpret_cast<LPARAM>(&lvc));
  }
  int row = 0;
  for (const ListRow& r : list.Rows()) {
    LVITEMA item{};
    item.mask = LVIF_TEXT;
    item.iItem = row;
    item.pszText = const_cast<char*>(r.texts.empty() ? "" : r.texts[0].c_str());
    SendMessageA(child, LVM_INSERTITEMA, 0, reinterpret_cast<LPARAM>(&item));
    for (std::size_t sub = 1; sub < r.texts.size(); ++sub) {
      LVITEMA subitem{};
      subitem.iSubItem = static_cast<int>(sub);
      subitem.pszText = const_cast<char*>(r.texts[sub].c_str());
      SendMessageA(child, LVM_SETITEMTEXTA, row, reinterpret_cast<LPARAM>(&subitem));
    }
    ListView_SetCheckState(child, row, r.checked);
    ++row;
  }
  echo_suppressed_ = false;
}

// ---- Changes from the model ----

void Win32FormView::FormChanged(FormChange change) {
  if (form_ == nullptr || hwnd_ == nullptr) return;
  switch (change) {
    case FormChange::kCaption: SetWindowTextA(hwnd_, form_->Caption().c_str()); break;
    case FormChange::kBounds: {
      const Rect& b = form_->Bounds();
      SetWindowPos(hwnd_, nullptr, b.left, b.top, b.Width(), b.Height(), SWP_NOZORDER | SWP_NOACTIVATE);
      break;
    }
    case FormChange::kVisible:
      ShowWindow(hwnd_, form_->Visible() ? SW_SHOW : SW_HIDE);
      if (form_ != nullptr && form_->Visible()) {
        SetForegroundWindow(hwnd_);
        UpdateWindow(hwnd_);
      }
      break;
    case FormChange::kRegion: ApplyRegion(); break;
    case FormChange::kPicture: InvalidateRect(hwnd_, nullptr, FALSE); break;
    case FormChange::kEnabled: EnableWindow(hwnd_, form_->Enabled()); break;
  }
}

void Win32FormView::ApplyRegion() {
  const Region& region = form_->GetRegion();
  if (region.Empty()) {
    SetWindowRgn(hwnd_, nullptr, TRUE);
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
    CombineRgn(whole.Get(), whole.Get(), piece.Get(), RGN_OR);
  }
  // The window owns its region from here on.
  SetWindowRgn(hwnd_, whole.Release(), TRUE);
}

void Win32FormView::ControlAdded(Control& control) {
  if (form_ == nullptr) return;
  CreateChild(control);
  if (control.Windowless()) Invalidate(control);
}

void Win32FormView::Invalidate(const Control& control) {
  HWND surface = ContainerWindow(control);
  InvalidateRect(surface, nullptr, FALSE);
}

void Win32FormView::ControlChanged(Control& control, ControlChange change) {
  if (form_ == nullptr) return;
  if (change == ControlChange::kToolTip || change == ControlChange::kBounds || change == ControlChange::kVisible) {
    UpdateTool(control);
  }
  HWND child = ChildWindow(control);
  if (child == nullptr) {
    Invalidate(control);
    return;
  }
  switch (change) {
    case ControlChange::kBounds: {
      if (GetParent(child) != ContainerWindow(control)) SetParent(child, ContainerWindow(control));
      const Rect& b = control.Bounds();
      MoveWindow(child, b.left, b.top, b.Width(), b.Height(), TRUE);
      break;
    }
    case ControlChange::kVisible: ShowWindow(child, control.Visible() ? SW_SHOWNA : SW_HIDE); break;
    case ControlChange::kEnabled: EnableWindow(child, control.Enabled()); break;
    case ControlChange::kText:
      echo_suppressed_ = true;
      if (auto* box = dynamic_cast<TextBox*>(&control)) SetWindowTextA(child, box->Text().c_str());
      if (auto* check = dynamic_cast<CheckBox*>(&control)) SetWindowTextA(child, check->Caption().c_str());
      if (auto* button = dynamic_cast<PushButton*>(&control)) SetWindowTextA(child, button->Caption().c_str());
      echo_suppressed_ = false;
      InvalidateRect(child, nullptr, FALSE);
      break;
    case ControlChange::kValue:
    case ControlChange::kLook:
      if (auto* list = dynamic_cast<ListView*>(&control); list != nullptr && change == ControlChange::kValue) {
        echo_suppressed_ = true;
        for (std::size_t i = 0; i < list->Rows().size(); ++i) {
          ListView_SetCheckState(child, static_cast<int>(i), list->Rows()[i].checked);
        }
        echo_suppressed_ = false;
      } else {
        ApplyChildState(control, child);
      }
      InvalidateRect(child, nullptr, FALSE);
      break;
    case ControlChange::kRows:
      if (auto* list = dynamic_cast<ListView*>(&control)) SyncList(*list, child);
      break;
    case ControlChange::kZOrder:
      SetWindowPos(child, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
      break;
    case ControlChange::kScroll:
    case ControlChange::kToolTip: InvalidateRect(child, nullptr, FALSE); break;
  }
}

void Win32FormView::UpdateTool(const Control& control) {
  TOOLINFOA info{};
  info.cbSize = sizeof info;
  auto it = tool_ids_.find(&control);
  HWND child = ChildWindow(control);
  if (it != tool_ids_.end()) {
    info.hwnd = child != nullptr ? GetParent(child) : ContainerWindow(control);
    info.uId = child != nullptr ? reinterpret_cast<UINT_PTR>(child) : it->second;
    if (child != nullptr) info.uFlags = TTF_IDISHWND;
    SendMessageA(tooltip_, TTM_DELTOOLA, 0, reinterpret_cast<LPARAM>(&info));
    tool_ids_.erase(it);
  }
  if (control.ToolTip().empty() || !control.Shown()) return;
  info = TOOLINFOA{};
  info.cbSize = sizeof info;
  info.uFlags = TTF_SUBCLASS;
  info.lpszText = const_cast<char*>(control.ToolTip().c_str());
  UINT_PTR id = next_tool_id_++;
  if (child != nullptr) {
    info.uFlags |= TTF_IDISHWND;
    info.hwnd = GetParent(child);
    info.uId = reinterpret_cast<UINT_PTR>(child);
  } else {
    info.hwnd = ContainerWindow(control);
    info.uId = id;
    info.rect = ToRect(control.Bounds());
  }
  SendMessageA(tooltip_, TTM_ADDTOOLA, 0, reinterpret_cast<LPARAM>(&info));
  tool_ids_[&control] = id;
}

void Win32FormView::SetFocus(Control& control) {
  HWND child = ChildWindow(control);
  if (child != nullptr && control.Shown() && control.Enabled()) ::SetFocus(child);
}

void Win32FormView::DragWithPointer() {
  // The system moves the window as if its title bar had been grabbed; the call returns when the
  // button is released.
  ReleaseCapture();
  SendMessageA(hwnd_, WM_NCLBUTTONDOWN, HTCAPTION, 0);
}

// ---- Resources ----

HFONT Win32FormView::FontOf(const Font& font) {
  const std::string key =
      font.face + "/" + std::to_string(font.size_points) + (font.bold ? "b" : "") + (font.underline ? "u" : "");
  auto it = fonts_.find(key);
  if (it != fonts_.end()) return it->second.Get();
  HDC screen = GetDC(nullptr);
  const int height = -static_cast<int>(std::lround(font.size_points * GetDeviceCaps(screen, LOGPIXELSY) / 72.0));
  ReleaseDC(nullptr, screen);
  HFONT f = CreateFontA(height, 0, 0, 0, font.bold ? FW_BOLD : FW_NORMAL, FALSE, font.underline, FALSE, ANSI_CHARSET,
                        OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, ANTIALIASED_QUALITY, DEFAULT_PITCH | FF_SWISS,
                        font.face.c_str());
  return fonts_.emplace(key, GdiObject<HFONT>(f)).first->second.Get();
}

HBRUSH Win32FormView::BrushOf(Colour colour) {
  auto it = brushes_.find(colour);
  if (it != brushes_.end()) return it->second.Get();
  return brushes_.emplace(colour, GdiObject<HBRUSH>(CreateSolidBrush(ToColorRef(colour)))).first->second.Get();
}

HBITMAP Win32FormView::PictureOf(const std::string& name, SIZE& size) {
  const Bitmap* bitmap = backend_.Pictures().Find(name);
  if (bitmap == nullptr || bitmap->width == 0 || bitmap->height == 0) return nullptr;
  size = SIZE{bitmap->width, bitmap->height};
  auto it = pictures_.find(name);
  if (it != pictures_.end()) return it->second.Get();
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof info.bmiHeader;
  info.bmiHeader.biWidth = bitmap->width;
  info.bmiHeader.biHeight = -bitmap->height;  // top-down rows
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  info.bmiHeader.biCompression = BI_RGB;
  void* bits = nullptr;
  HBITMAP dib = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
  if (dib == nullptr) return nullptr;
  std::copy(bitmap->pixels.begin(), bitmap->pixels.end(), static_cast<std::uint32_t*>(bits));
  return pictures_.emplace(name, GdiObject<HBITMAP>(dib)).first->second.Get();
}

// ---- Painting ----

void Win32FormView::Paint(Surface& surface, HWND hwnd) {
  PAINTSTRUCT ps;
  HDC screen = BeginPaint(hwnd, &ps);
  RECT client;
  GetClientRect(hwnd, &client);
  auto* html = dynamic_cast<HtmlView*>(surface.control);
  std::optional<HtmlExtent> extent;
  {
    // Everything is drawn off screen and copied in one go: no flicker while the window grows.
    OffscreenCanvas canvas(screen, client.right, client.bottom);
    HDC dc = canvas.Dc();
    PaintBackground(dc, surface, client);
    if (html != nullptr) {
      if (backend_.GetHtmlPainter()) {
        extent = backend_.GetHtmlPainter()(reinterpret_cast<std::uintptr_t>(dc),
                                           Rect{0, 0, client.right, client.bottom}, *html);
      }
    } else {
      PaintWindowless(dc, static_cast<Frame*>(surface.control));
    }
    BitBlt(screen, 0, 0, client.right, client.bottom, dc, 0, 0, SRCCOPY);
  }
  EndPaint(hwnd, &ps);
  // Outside the paint: showing or hiding the bar resizes the client and paints again.
  if (html != nullptr && extent) UpdateHtmlScroll(*html, hwnd, *extent, client.bottom);
}

void Win32FormView::UpdateHtmlScroll(HtmlView& html, HWND hwnd, const HtmlExtent& extent, int view_height) {
  if (html.ScrollBars()) {
    SCROLLINFO info{};
    info.cbSize = sizeof info;
    info.fMask = SIF_RANGE | SIF_PAGE | SIF_POS;
    info.nMin = 0;
    info.nMax = std::max(0, extent.page_height - 1);
    info.nPage = static_cast<UINT>(std::max(0, view_height));
    info.nPos = extent.scroll_top;
    SetScrollInfo(hwnd, SB_VERT, &info, TRUE);
  }
  if (html.ScrollTop() != extent.scroll_top) html.SetScrollTop(extent.scroll_top);
}

// The scroll bar's own requests: lines, pages, the thumb, the ends.
void Win32FormView::OnHtmlScroll(HtmlView& html, HWND hwnd, WPARAM wp) {
  SCROLLINFO info{};
  info.cbSize = sizeof info;
  info.fMask = SIF_ALL;
  GetScrollInfo(hwnd, SB_VERT, &info);
  constexpr int kLine = 16;
  const int page = static_cast<int>(std::max<UINT>(info.nPage, kLine));
  int top = html.ScrollTop();
  switch (LOWORD(wp)) {
    case SB_LINEUP: top -= kLine; break;
    case SB_LINEDOWN: top += kLine; break;
    case SB_PAGEUP: top -= page; break;
    case SB_PAGEDOWN: top += page; break;
    case SB_THUMBTRACK:
    case SB_THUMBPOSITION: top = info.nTrackPos; break;
    case SB_TOP: top = 0; break;
    case SB_BOTTOM: top = HtmlView::kScrollEnd; break;
    default: return;
  }
  html.SetScrollTop(top);
}

void Win32FormView::PaintBackground(HDC dc, const Surface& surface, const RECT& client) {
  std::string picture;
  Colour back = kDefaultFaceColour;
  const Frame* frame = dynamic_cast<const Frame*>(surface.control);
  if (surface.control == nullptr) {
    picture = form_->Picture();
    back = form_->BackColour();
  } else if (frame != nullptr) {
    picture = frame->Picture();
    back = frame->BackColour();
  } else {
    back = 0x00FFFFFF;  // an HTML page's paper
  }
  FillRect(dc, &client, BrushOf(back));
  SIZE size{};
  if (HBITMAP bitmap = picture.empty() ? nullptr : PictureOf(picture, size)) {
    HDC source = CreateCompatibleDC(dc);
    HGDIOBJ old = SelectObject(source, bitmap);
    BLENDFUNCTION blend{AC_SRC_OVER, 0, 255, AC_SRC_ALPHA};
    AlphaBlend(dc, 0, 0, size.cx, size.cy, source, 0, 0, size.cx, size.cy, blend);
    SelectObject(source, old);
    DeleteDC(source);
  }
  if (frame != nullptr && frame->Border()) {
    RECT edge = client;
    edge.top += 6;
    DrawEdge(dc, &edge, EDGE_ETCHED, BF_RECT);
    if (!frame->Caption().empty()) {
      HGDIOBJ old = SelectObject(dc, FontOf(Font{}));
      SetBkColor(dc, ToColorRef(back));
      SetBkMode(dc, OPAQUE);
      SetTextColor(dc, ToColorRef(kDefaultTextColour));
      RECT text{8, 0, client.right - 8, 14};
      DrawTextA(dc, (" " + frame->Caption() + " ").c_str(), -1, &text, DT_LEFT | DT_SINGLELINE | DT_HIDEPREFIX);
      SelectObject(dc, old);
    }
  }
}

void Win32FormView::PaintWindowless(HDC dc, const Frame* container) {
  for (Control* c : form_->ChildrenOf(container)) {
    if (!c->Windowless() || !c->Visible()) continue;
    RECT r = ToRect(c->Bounds());
    switch (c->Kind()) {
      case ControlKind::kImage: {
        SIZE size{};
        HBITMAP bitmap = PictureOf(static_cast<Image*>(c)->Picture(), size);
        if (bitmap == nullptr) break;
        HDC source = CreateCompatibleDC(dc);
        HGDIOBJ old = SelectObject(source, bitmap);
        BLENDFUNCTION blend{AC_SRC_OVER, 0, 255, AC_SRC_ALPHA};
        AlphaBlend(dc, r.left, r.top, r.right - r.left, r.bottom - r.top, source, 0, 0, size.cx, size.cy, blend);
        SelectObject(source, old);
        DeleteDC(source);
        break;
      }
      case ControlKind::kLabel: {
        auto* label = static_cast<Label*>(c);
        if (!label->Transparent()) FillRect(dc, &r, BrushOf(label->BackColour()));
        HGDIOBJ old = SelectObject(dc, FontOf(label->GetFont()));
        SetBkMode(dc, TRANSPARENT);
        SetTextColor(dc, ToColorRef(label->ForeColour()));
        DrawTextA(dc, label->Text().c_str(), -1, &r, TextFormat(*label));
        SelectObject(dc, old);
        break;
      }
      case ControlKind::kShape: {
        auto* shape = static_cast<Shape*>(c);
        GdiObject<HPEN> pen(CreatePen(PS_SOLID, shape->BorderWidth(), ToColorRef(shape->BorderColour())));
        HGDIOBJ old_pen = SelectObject(dc, pen.Get());
        HGDIOBJ old_brush = SelectObject(
            dc, shape->FillColour() ? static_cast<HGDIOBJ>(BrushOf(*shape->FillColour())) : GetStockObject(NULL_BRUSH));
        switch (shape->Style()) {
          case ShapeKind::kRectangle: Rectangle(dc, r.left, r.top, r.right, r.bottom); break;
          case ShapeKind::kRoundedRectangle: RoundRect(dc, r.left, r.top, r.right, r.bottom, 12, 12); break;
          case ShapeKind::kOval: Ellipse(dc, r.left, r.top, r.right, r.bottom); break;
        }
        SelectObject(dc, old_brush);
        SelectObject(dc, old_pen);
        break;
      }
      case ControlKind::kLine: {
        auto* line = static_cast<Line*>(c);
        GdiObject<HPEN> pen(CreatePen(PS_SOLID, line->Width(), ToColorRef(line->LineColour())));
        HGDIOBJ old = SelectObject(dc, pen.Get());
        MoveToEx(dc, line->From().x, line->From().y, nullptr);
        LineTo(dc, line->To().x, line->To().y);
        SelectObject(dc, old);
        break;
      }
      default: break;
    }
  }
}

// ---- Messages ----

LRESULT Win32FormView::Handle(Surface& surface, HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
  Frame* container = dynamic_cast<Frame*>(surface.control);
  switch (msg) {
    case WM_ERASEBKGND: return 1;  // painted whole, off screen
    case WM_PAINT: Paint(surface, hwnd); return 0;
    case WM_MOUSEMOVE:
      if (surface.control == nullptr || container != nullptr) {
        form_->InputMouseMove(container, {GET_X_LPARAM(lp), GET_Y_LPARAM(lp)}, ButtonsHeld(wp));
      }
      return 0;
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN:
    case WM_MBUTTONDOWN:
      if (surface.control == nullptr || container != nullptr) {
        // The capture lets the release reach the control that saw the press.
        SetCapture(hwnd);
        form_->InputMouseDown(container, {GET_X_LPARAM(lp), GET_Y_LPARAM(lp)}, ButtonOf(msg));
      }
      return 0;
    case WM_LBUTTONUP:
    case WM_RBUTTONUP:
    case WM_MBUTTONUP:
      if (GetCapture() == hwnd) ReleaseCapture();
      if (surface.control == nullptr || container != nullptr) {
        form_->InputMouseUp(container, {GET_X_LPARAM(lp), GET_Y_LPARAM(lp)}, ButtonOf(msg));
      }
      return 0;
    case WM_VSCROLL:
      if (auto* html = dynamic_cast<HtmlView*>(surface.control)) {
        OnHtmlScroll(*html, hwnd, wp);
        return 0;
      }
      break;
    case WM_MOUSEWHEEL:
      if (auto* html = dynamic_cast<HtmlView*>(surface.control)) {
        html->SetScrollTop(html->ScrollTop() - GET_WHEEL_DELTA_WPARAM(wp) / WHEEL_DELTA * 40);
        return 0;
      }
      break;
    case WM_ACTIVATE:
      if (surface.control == nullptr && LOWORD(wp) != WA_INACTIVE) form_->InputActivated();
      break;
    case WM_WINDOWPOSCHANGED:
      if (surface.control == nullptr) {
        RECT r;
        GetWindowRect(hwnd, &r);
        form_->InputMoved({r.left, r.top, r.right, r.bottom});
      }
      break;
    case WM_CLOSE:
      if (surface.control == nullptr) {
        form_->InputCloseRequest();
        return 0;
      }
      break;
    case WM_COMMAND: OnCommand(wp, lp); return 0;
    case WM_NOTIFY: OnNotify(lp); return 0;
    case WM_CTLCOLORSTATIC:
    case WM_CTLCOLORBTN:
      if (auto* check = dynamic_cast<CheckBox*>(ControlOf(reinterpret_cast<HWND>(lp)))) {
        SetBkColor(reinterpret_cast<HDC>(wp), ToColorRef(check->BackColour()));
        return reinterpret_cast<LRESULT>(BrushOf(check->BackColour()));
      }
      break;
    default: break;
  }
  return DefWindowProcA(hwnd, msg, wp, lp);
}

void Win32FormView::OnCommand(WPARAM wp, LPARAM lp) {
  HWND child = reinterpret_cast<HWND>(lp);
  Control* control = ControlOf(child);
  if (control == nullptr || echo_suppressed_) return;
  const UINT code = HIWORD(wp);
  if (code == BN_CLICKED) {
    if (auto* check = dynamic_cast<CheckBox*>(control)) {
      form_->InputCheckBoxClicked(*check, SendMessageA(child, BM_GETCHECK, 0, 0) == BST_CHECKED);
    } else {
      form_->InputButtonClicked(*control);
    }
  } else if (code == EN_CHANGE) {
    if (auto* box = dynamic_cast<TextBox*>(control)) {
      const int length = GetWindowTextLengthA(child);
      std::string text(static_cast<std::size_t>(length) + 1, '\0');
      GetWindowTextA(child, text.data(), length + 1);
      text.resize(static_cast<std::size_t>(length));
      form_->InputTextChanged(*box, std::move(text));
    }
  }
}

void Win32FormView::OnNotify(LPARAM lp) {
  const auto* header = reinterpret_cast<const NMHDR*>(lp);
  auto* list = dynamic_cast<ListView*>(ControlOf(header->hwndFrom));
  if (list == nullptr || echo_suppressed_ || header->code != LVN_ITEMCHANGED) return;
  const auto* change = reinterpret_cast<const NMLISTVIEW*>(lp);
  if ((change->uChanged & LVIF_STATE) == 0 || ((change->uNewState ^ change->uOldState) & LVIS_STATEIMAGEMASK) == 0) {
    return;
  }
  const bool checked = ((change->uNewState & LVIS_STATEIMAGEMASK) >> 12) == 2;
  form_->InputItemCheck(*list, change->iItem, checked);
}

LRESULT Win32FormView::HandleChild(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
  Control* control = ControlOf(hwnd);
  if (control == nullptr) return DefSubclassProc(hwnd, msg, wp, lp);
  switch (msg) {
    case WM_SETFOCUS: form_->InputFocus(control); break;
    case WM_KEYDOWN:
      if (!form_->InputKeyDown(control, static_cast<int>(wp), ShiftState())) {
        eat_next_char_ = true;
        return 0;
      }
      eat_next_char_ = false;
      break;
    case WM_CHAR: {
      if (eat_next_char_) {
        eat_next_char_ = false;
        return 0;
      }
      const char typed = form_->InputKeyPress(control, static_cast<char>(wp));
      if (typed == 0) return 0;
      return DefSubclassProc(hwnd, msg, static_cast<unsigned char>(typed), lp);
    }
    case WM_GETDLGCODE: return DefSubclassProc(hwnd, msg, wp, lp) | DLGC_WANTALLKEYS;
    default: break;
  }
  return DefSubclassProc(hwnd, msg, wp, lp);
}

}  // namespace kx
