/*
 * Implements the behaviour that all controls share. Each setter stores only a changed value and
 * reports it to the owning form through Notify. Notify does nothing while the control has no form.
 * Focus goes through the form's view when there is one; otherwise it is written straight into the
 * form.
 */
#include "ui/forms/control.h"

#include "ui/forms/form.h"

namespace kx {

std::string Control::DisplayName() const {
  // Example: name imgButton with index 3 gives "imgButton(3)"; with kNoIndex the bare name is
  // returned.
  return index_ == kNoIndex ? name_ : name_ + "(" + std::to_string(index_) + ")";
}

bool Control::Windowless() const {
  switch (kind_) {
    case ControlKind::kLabel:
    case ControlKind::kImage:
    case ControlKind::kShape:
    case ControlKind::kLine: return true;
    default: return false;
  }
}

bool Control::Focusable() const {
  switch (kind_) {
    case ControlKind::kTextBox:
    case ControlKind::kCheckBox:
    case ControlKind::kPushButton:
    case ControlKind::kListView:
    case ControlKind::kHtmlView: return true;
    default: return false;
  }
}

void Control::Notify(ControlChange change) {
  if (form_ != nullptr) form_->ControlChanged(*this, change);
}

void Control::SetBounds(const Rect& bounds) {
  // Equal bounds return early, so repeating a move sends no redraw.
  if (bounds == bounds_) return;
  bounds_ = bounds;
  Notify(ControlChange::kBounds);
}

void Control::Move(int left, int top) {
  SetBounds(RectAt(left, top, bounds_.Width(), bounds_.Height()));
}

void Control::SetVisible(bool visible) {
  if (visible == visible_) return;
  visible_ = visible;
  Notify(ControlChange::kVisible);
}

void Control::SetEnabled(bool enabled) {
  if (enabled == enabled_) return;
  enabled_ = enabled;
  Notify(ControlChange::kEnabled);
}

void Control::SetToolTip(std::string tooltip) {
  if (tooltip == tooltip_) return;
  tooltip_ = std::move(tooltip);
  Notify(ControlChange::kToolTip);
}

void Control::SetContainer(Frame* frame) {
  // Notifies even when the frame is unchanged, and notifies as a bounds change, because bounds are
  // relative to the container.
  container_ = frame;
  Notify(ControlChange::kBounds);
}

bool Control::Shown() const {
  // Walks up through the containing frames; the form's own visibility is not consulted.
  for (const Control* c = this; c != nullptr; c = c->container_) {
    if (!c->visible_) return false;
  }
  return true;
}

void Control::ZOrderFront() {
  if (form_ != nullptr) form_->ControlToFront(*this);
}

void Control::SetFocus() {
  if (form_ == nullptr) return;
  if (form_->View() != nullptr) {
    form_->View()->SetFocus(*this);
  } else {
    form_->focused_ = this;
  }
}

bool Control::HasFocus() const {
  return form_ != nullptr && form_->Focused() == this;
}

}  // namespace kx
