#pragma once
// What every control of a form has: a name and index (control arrays, as in `imgButton(3)`), a
// place inside its container, visibility, a tooltip and its place in the z-order. Setters tell the
// form, which tells the backend what to redraw.

#include <string>
#include <string_view>

#include "ui/forms/geometry.h"

namespace kx {

class Form;
class Frame;

inline constexpr int kNoIndex = -1;

enum class ControlKind {
  kLabel,
  kImage,
  kShape,
  kLine,
  kTextBox,
  kCheckBox,
  kPushButton,
  kFrame,
  kListView,
  kHtmlView
};

// What changed, so that a backend redraws or updates only that.
enum class ControlChange {
  kBounds,
  kVisible,
  kEnabled,
  kText,
  kLook,
  kZOrder,
  kValue,
  kRows,
  kScroll,
  kToolTip,
  kSelection
};

class Control {
 public:
  Control(ControlKind kind, std::string name, int index) : kind_(kind), name_(std::move(name)), index_(index) {}
  virtual ~Control() = default;
  Control(const Control&) = delete;
  Control& operator=(const Control&) = delete;

  ControlKind Kind() const { return kind_; }
  const std::string& Name() const { return name_; }
  int Index() const { return index_; }
  bool Is(std::string_view name, int index = kNoIndex) const { return name_ == name && index_ == index; }
  // "imgButton(3)", "lblInfo": how logs and test failures name a control.
  std::string DisplayName() const;

  // Drawn by the form itself (no window of its own): labels, images, shapes and lines.
  bool Windowless() const;
  // Takes part in mouse hit-testing as a windowless control (labels and images, not shapes and lines).
  bool ReceivesMouse() const { return kind_ == ControlKind::kLabel || kind_ == ControlKind::kImage; }
  // Can hold the keyboard focus.
  bool Focusable() const;

  // Relative to the container (the form's client area or a frame).
  const Rect& Bounds() const { return bounds_; }
  void SetBounds(const Rect& bounds);
  void Move(int left, int top);
  void Move(int left, int top, int width, int height) { SetBounds(RectAt(left, top, width, height)); }

  bool Visible() const { return visible_; }
  void SetVisible(bool visible);
  bool Enabled() const { return enabled_; }
  void SetEnabled(bool enabled);
  // Free text the window logic keeps with the control (the launcher's help texts).
  const std::string& Tag() const { return tag_; }
  void SetTag(std::string tag) { tag_ = std::move(tag); }
  const std::string& ToolTip() const { return tooltip_; }
  void SetToolTip(std::string tooltip);

  // The frame that holds this control, or null for the form itself.
  Frame* Container() const { return container_; }
  void SetContainer(Frame* frame);
  // Visible itself and in every container up to the form.
  bool Shown() const;
  // Brings the control in front of its siblings (windowless ones stay behind windowed ones).
  void ZOrderFront();
  // Gives the control the keyboard focus.
  void SetFocus();
  bool HasFocus() const;

  Form* Owner() const { return form_; }

 protected:
  void Notify(ControlChange change);

 private:
  friend class Form;
  ControlKind kind_;
  std::string name_;
  int index_;
  Rect bounds_;
  bool visible_ = true;
  bool enabled_ = true;
  std::string tooltip_;
  std::string tag_;
  Frame* container_ = nullptr;
  Form* form_ = nullptr;
};

}  // namespace kx
