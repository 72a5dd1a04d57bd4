#pragma once
// A form: a top-level window of the program with its controls (in z-order, back to front) and
// timers. Window logic owns a Form, fills it with controls at construction (the design) and
// handles its events through FormEvents. Backends feed input in through the Input* calls, which
// hold the rules both backends must share: hit tests, click tracking, focus, default and cancel
// buttons, MaxLength and dropped keys.

#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "ui/forms/application.h"
#include "ui/forms/controls.h"
#include "ui/forms/form_events.h"
#include "ui/forms/region.h"
#include "ui/forms/timer.h"

namespace kx {

class Form {
 public:
  Form(Application& app, std::string name);
  // A form still loaded is unloaded without events.
  ~Form();
  Form(const Form&) = delete;
  Form& operator=(const Form&) = delete;

  Application& App() { return app_; }
  const std::string& Name() const { return name_; }
  void SetEvents(FormEvents* events) { events_ = events; }

  // The design: controls and timers.
  template <class T>
  T& Add(std::string name, int index = kNoIndex) {
    auto control = std::make_unique<T>(std::move(name), index);
    T& ref = *control;
    Adopt(std::move(control));
    return ref;
  }
  Timer& AddTimer(std::string name, int interval_ms);

  Control* Find(std::string_view name, int index = kNoIndex) const;
  template <class T>
  T& Get(std::string_view name, int index = kNoIndex) const {
    auto* c = dynamic_cast<T*>(Find(name, index));
    if (c == nullptr) throw std::out_of_range("no control " + std::string(name) + "(" + std::to_string(index) + ")");
    return *c;
  }
  Timer& GetTimer(std::string_view name) const;
  const std::vector<std::unique_ptr<Control>>& Controls() const { return controls_; }
  const std::vector<std::unique_ptr<Timer>>& Timers() const { return timers_; }

  // Properties. Bounds are the window's rectangle on the screen, in pixels; the forms have no
  // border, so the client area is the same size.
  const std::string& Caption() const { return caption_; }
  void SetCaption(std::string caption);
  const Rect& Bounds() const { return bounds_; }
  void SetBounds(const Rect& bounds);
  void Move(int left, int top) { SetBounds(RectAt(left, top, bounds_.Width(), bounds_.Height())); }
  void Resize(int width, int height) { SetBounds(RectAt(bounds_.left, bounds_.top, width, height)); }
  int Left() const { return bounds_.left; }
  int Top() const { return bounds_.top; }
  int Width() const { return bounds_.Width(); }
  int Height() const { return bounds_.Height(); }
  const std::string& Picture() const { return picture_; }
  void SetPicture(std::string picture);
  Colour BackColour() const { return back_colour_; }
  void SetBackColour(Colour c);
  const Region& GetRegion() const { return region_; }
  void SetRegion(Region region);
  bool ShowInTaskbar() const { return show_in_taskbar_; }
  void SetShowInTaskbar(bool show) { show_in_taskbar_ = show; }
  // The window this one stays above (the launcher for tool windows); null for none.
  Form* Owner() const { return owner_; }
  void SetOwner(Form* owner) { owner_ = owner; }
  bool KeyPreview() const { return key_preview_; }
  void SetKeyPreview(bool on) { key_preview_ = on; }
  bool Enabled() const { return enabled_; }
  void SetEnabled(bool enabled);

  bool Loaded() const { return loaded_; }
  bool Visible() const { return visible_; }
  bool Modal() const { return modal_; }

  // Lifecycle, as the classic forms have it: Load raises Load; Show loads first when needed, shows
  // and activates; ShowModal returns when the form is hidden or unloaded; Unload asks QueryUnload
  // and answers false when refused.
  void Load();
  void Show();
  void ShowModal();
  void Hide();
  bool Unload();

  // Runs a title-bar drag of the window (returns when the left button is released).
  void DragWithPointer();

  Control* Focused() const { return focused_; }
  // The controls whose container is `frame` (null: the form), back to front.
  std::vector<Control*> ChildrenOf(const Frame* frame) const;
  // The topmost shown label or image at `at` (relative to `container`), or null.
  Control* HitTest(const Frame* container, Point at) const;
  // The bounds of `control` relative to the form's client area.
  Rect FormBoundsOf(const Control& control) const;

  // Input from backends.
  void InputMouseMove(Frame* container, Point at, int buttons);
  void InputMouseDown(Frame* container, Point at, int button);
  void InputMouseUp(Frame* container, Point at, int button);
  // Answers false when the key was eaten (by KeyDown, a default or cancel button, or Tab).
  bool InputKeyDown(Control* control, int key, int shift);
  // The character to insert, or 0 when it was dropped.
  char InputKeyPress(Control* control, char key);
  // Applies a typed character to a text box as an edit control does (MaxLength, read-only,
  // Backspace); for backends without edit controls.
  void TypeInto(TextBox& box, char key);
  void InputTextChanged(TextBox& box, std::string text);
  void InputButtonClicked(Control& control);
  void InputCheckBoxClicked(CheckBox& box, bool checked);
  void InputItemCheck(ListView& list, int row, bool checked);
  void InputMenuCommand(Control& control, int item);
  void InputFocus(Control* control);
  void InputMoved(const Rect& bounds);
  void InputActivated();
  void InputCloseRequest();

  FormView* View() const { return view_.get(); }
  FormEvents* Events() const { return events_; }

 private:
  friend class Control;
  friend class Timer;
  friend class TextBox;
  void Adopt(std::unique_ptr<Control> control);
  void ControlChanged(Control& control, ControlChange change);
  void ControlToFront(Control& control);
  void FireTick(Timer& timer);
  void FireChange(Control& control);
  void ClickControl(Control& control);
  void MoveFocus(Control* from, bool backwards);
  PushButton* FindButton(bool default_button) const;
  void Notify(FormChange change);
  void StopAllTimers();

  Application& app_;
  std::string name_;
  FormEvents* events_ = nullptr;
  std::vector<std::unique_ptr<Control>> controls_;
  std::vector<Control*> tab_order_;  // the design's order, which z-order changes leave alone
  std::vector<std::unique_ptr<Timer>> timers_;
  std::string caption_;
  Rect bounds_;
  std::string picture_;
  Colour back_colour_ = kDefaultFaceColour;
  Region region_;
  bool show_in_taskbar_ = false;
  Form* owner_ = nullptr;
  bool key_preview_ = false;
  bool enabled_ = true;
  bool loaded_ = false;
  bool visible_ = false;
  bool modal_ = false;
  bool unloading_ = false;
  std::unique_ptr<FormView> view_;
  Control* focused_ = nullptr;
  Control* pressed_ = nullptr;  // where the mouse button went down, for MouseUp and Click
  const Frame* pressed_container_ = nullptr;
  // Work queued on the loop for this form checks this first.
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace kx
