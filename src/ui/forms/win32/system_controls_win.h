#pragma once
// The controls that are windows of the system's own classes: text boxes (EDIT), check boxes and
// push buttons (BUTTON). Each is subclassed so that focus and keys pass the form's rules first
// (KeyDown that eats a key, KeyPress that drops one, Tab, Enter and Esc).

#include <string>

#include "ui/forms/controls.h"
#include "ui/forms/win32/win32_control_win.h"

namespace kx {

class SystemControl : public Win32Control {
 public:
  using Win32Control::Win32Control;
  LRESULT Handle(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) override;

 protected:
  // Makes the window of the system class at the model's place, subclassed, with the model's text
  // and state.
  void CreateOfClass(HWND parent, DWORD ex_style, const char* window_class, DWORD style);
  // The text the window shows: a box's text, a button's caption.
  virtual std::string ShownText() const { return {}; }
  // The model's settings that the window holds (font, limits, check state...), set quietly.
  virtual void ApplyState() {}
  void Update(ControlChange change) override;

 private:
  bool eat_next_char_ = false;  // a key eaten at KeyDown takes its character with it
};

class TextBoxControl final : public SystemControl {
 public:
  TextBoxControl(Win32FormView& view, TextBox& box) : SystemControl(view, box), box_(box) {}
  void Create(HWND parent) override;
  void Command(UINT code) override;

 protected:
  // Also the model's selection, to the edit control's.
  void Update(ControlChange change) override;
  std::string ShownText() const override { return box_.Text(); }
  void ApplyState() override;

 private:
  TextBox& box_;
};

class CheckBoxControl final : public SystemControl {
 public:
  CheckBoxControl(Win32FormView& view, CheckBox& box) : SystemControl(view, box), box_(box) {}
  void Create(HWND parent) override;
  void Command(UINT code) override;
  HBRUSH Background(HDC dc) override;

 protected:
  std::string ShownText() const override { return box_.Caption(); }
  void ApplyState() override;

 private:
  CheckBox& box_;
};

class PushButtonControl final : public SystemControl {
 public:
  PushButtonControl(Win32FormView& view, PushButton& button) : SystemControl(view, button), button_(button) {}
  void Create(HWND parent) override;
  void Command(UINT code) override;

 protected:
  std::string ShownText() const override { return button_.Caption(); }
  void ApplyState() override;

 private:
  PushButton& button_;
};

}  // namespace kx
