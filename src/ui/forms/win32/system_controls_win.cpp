/*
 * Puts text boxes, check boxes and push buttons on windows of the system's EDIT and BUTTON
 * classes. CreateOfClass makes and subclasses each window, so Handle sees focus and keys before
 * the system does, and the form can eat or replace them. The model's state reaches the window
 * through Update and ApplyState under Quietly. Only unquiet EN_CHANGE and BN_CLICKED notifications
 * reach the form, through Command, as the user's input.
 */
#include "ui/forms/win32/system_controls_win.h"

#include <commctrl.h>

#include "ui/forms/win32/form_window_win.h"

namespace kx {
namespace {

// Alignment flags are added only for centre and right, left being the edit's default; multi-line
// boxes also keep Enter and scroll vertically.
DWORD EditStyle(const TextBox& box) {
  DWORD style = WS_CHILD | WS_TABSTOP | ES_AUTOHSCROLL;
  if (box.MultiLine()) style |= ES_MULTILINE | ES_AUTOVSCROLL | ES_WANTRETURN | WS_VSCROLL;
  if (box.ReadOnly()) style |= ES_READONLY;
  if (box.Align() == Alignment::kCentre) style |= ES_CENTER;
  if (box.Align() == Alignment::kRight) style |= ES_RIGHT;
  return style;
}

DWORD PushButtonStyle(const PushButton& button) {
  return button.IsDefault() ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON;
}

// The buffer is one longer than the text to hold its terminating NUL, then is trimmed back to the
// length.
std::string WindowText(HWND hwnd) {
  const int length = GetWindowTextLengthA(hwnd);
  std::string text(static_cast<std::size_t>(length) + 1, '\0');
  GetWindowTextA(hwnd, text.data(), length + 1);
  text.resize(static_cast<std::size_t>(length));
  return text;
}

}  // namespace

// ---- What every system control shares ----

void SystemControl::CreateOfClass(HWND parent, DWORD ex_style, const char* window_class, DWORD style) {
  const Rect& b = model_.Bounds();
  HWND hwnd = CreateWindowExA(ex_style, window_class, ShownText().c_str(), style, b.left, b.top, b.Width(), b.Height(),
                              parent, nullptr, GetModuleHandleA(nullptr), nullptr);
  if (hwnd == nullptr) return;
  // Subclassing before Adopt means the messages that enabling and showing send already pass
  // through Handle. ApplyState runs quietly, so the notifications it raises are not reported as
  // the user's.
  SubclassControl(hwnd, *this);
  Adopt(hwnd);
  Quietly quietly(*this);
  ApplyState();
}

void SystemControl::Update(ControlChange change) {
  Quietly quietly(*this);
  if (change == ControlChange::kText) SetWindowTextA(hwnd_, ShownText().c_str());
  if (change == ControlChange::kLook || change == ControlChange::kValue) ApplyState();
}

LRESULT SystemControl::Handle(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
  Form& form = *view_.GetForm();
  switch (msg) {
    case WM_SETFOCUS: form.InputFocus(&model_); break;
    case WM_KEYDOWN:
      // A false answer eats the key: the system never sees the key-down, and the flag drops the
      // WM_CHAR that follows it.
      if (!form.InputKeyDown(&model_, static_cast<int>(wp), KeyShiftState())) {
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
      // The form may return another character in its place, or 0 to drop it; the unsigned char
      // cast keeps characters above 127 from going negative.
      const char typed = form.InputKeyPress(&model_, static_cast<char>(wp));
      if (typed == 0) return 0;
      return DefSubclassProc(hwnd, msg, static_cast<unsigned char>(typed), lp);
    }
    // Asks the system to pass every key to the control, Tab, Enter and Esc included.
    case WM_GETDLGCODE: return DefSubclassProc(hwnd, msg, wp, lp) | DLGC_WANTALLKEYS;
    default: break;
  }
  return DefSubclassProc(hwnd, msg, wp, lp);
}

// ---- Text box ----

void TextBoxControl::Create(HWND parent) {
  CreateOfClass(parent, WS_EX_CLIENTEDGE, "EDIT", EditStyle(box_));
}

void TextBoxControl::ApplyState() {
  SendMessageA(hwnd_, WM_SETFONT, reinterpret_cast<WPARAM>(view_.Gdi().FontOf(box_.GetFont())), FALSE);
  // A model limit of zero or less leaves the edit at this large limit rather than at zero.
  SendMessageA(hwnd_, EM_SETLIMITTEXT, box_.MaxLength() > 0 ? box_.MaxLength() : 0x7FFFFFFE, 0);
  SendMessageA(hwnd_, EM_SETPASSWORDCHAR, static_cast<unsigned char>(box_.PasswordChar()), 0);
  SendMessageA(hwnd_, EM_SETREADONLY, box_.ReadOnly(), 0);
}

void TextBoxControl::Update(ControlChange change) {
  SystemControl::Update(change);
  if (change == ControlChange::kSelection) {
    // The end is start plus length: start 2 and length 3 select characters 2 to 4.
    SendMessageA(hwnd_, EM_SETSEL, box_.SelStart(), box_.SelStart() + box_.SelLength());
  }
}

void TextBoxControl::Command(UINT code) {
  if (code == EN_CHANGE && !Quiet()) view_.GetForm()->InputTextChanged(box_, WindowText(hwnd_));
}

// ---- Check box ----

void CheckBoxControl::Create(HWND parent) {
  CreateOfClass(parent, 0, "BUTTON", WS_CHILD | WS_TABSTOP | BS_AUTOCHECKBOX);
}

void CheckBoxControl::ApplyState() {
  SendMessageA(hwnd_, WM_SETFONT, reinterpret_cast<WPARAM>(view_.Gdi().FontOf(Font{})), FALSE);
  SendMessageA(hwnd_, BM_SETCHECK, box_.Checked() ? BST_CHECKED : BST_UNCHECKED, 0);
}

void CheckBoxControl::Command(UINT code) {
  if (code == BN_CLICKED && !Quiet()) {
    view_.GetForm()->InputCheckBoxClicked(box_, SendMessageA(hwnd_, BM_GETCHECK, 0, 0) == BST_CHECKED);
  }
}

// Sets the caption's background to the model's colour and hands back a brush of the same colour,
// so box and caption match.
HBRUSH CheckBoxControl::Background(HDC dc) {
  SetBkColor(dc, ToColorRef(box_.BackColour()));
  return view_.Gdi().BrushOf(box_.BackColour());
}

// ---- Push button ----

void PushButtonControl::Create(HWND parent) {
  CreateOfClass(parent, 0, "BUTTON", WS_CHILD | WS_TABSTOP | PushButtonStyle(button_));
}

void PushButtonControl::ApplyState() {
  SendMessageA(hwnd_, WM_SETFONT, reinterpret_cast<WPARAM>(view_.Gdi().FontOf(Font{})), FALSE);
  SendMessageA(hwnd_, BM_SETSTYLE, PushButtonStyle(button_), TRUE);
}

void PushButtonControl::Command(UINT code) {
  if (code == BN_CLICKED && !Quiet()) view_.GetForm()->InputButtonClicked(button_);
}

}  // namespace kx
