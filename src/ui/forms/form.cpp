/*
 * Implements the form: controls live in `controls_` in z-order (back to front), with a separate
 * design-time tab order, and every property change reaches the backend only through `view_`, which
 * exists only while the form is loaded. Load creates the view before raising Load. Unload asks
 * QueryUnload, raises Unload, stops timers, clears focus and press tracking and then retires the
 * view. The Input* calls turn backend input into FormEvents calls and apply the shared rules: hit
 * tests, press and release pairing, Enter and Esc buttons, Tab order and typing limits. While the
 * application has input set aside, input is dropped, or deferred in the case of a close request.
 */
#include "ui/forms/form.h"

#include <algorithm>

#include "ui/forms/keys.h"

namespace kx {

Form::Form(Application& app, std::string name) : app_(app), name_(std::move(name)) {}

Form::~Form() {
  // Only a loaded form has anything to undo. Unlike Unload, no QueryUnload or Unload event is
  // raised here.
  if (!loaded_) return;
  StopAllTimers();
  app_.Unloaded(*this);
  if (view_) app_.Retire(std::move(view_));
}

Timer& Form::AddTimer(std::string name, int interval_ms) {
  timers_.push_back(std::make_unique<Timer>(*this, std::move(name), interval_ms));
  return *timers_.back();
}

void Form::Adopt(std::unique_ptr<Control> control) {
  // Tab order is fixed by the order of `Add` calls. A later ControlToFront reorders `controls_`
  // but never `tab_order_`.
  control->form_ = this;
  tab_order_.push_back(control.get());
  controls_.push_back(std::move(control));
  // A control added after Load is announced to the existing view; before Load there is no view,
  // and the view presumably picks up the whole design when it is created.
  if (view_) view_->ControlAdded(*controls_.back());
}

Control* Form::Find(std::string_view name, int index) const {
  // Searches back to front and returns the first match, or null when none matches.
  for (const auto& c : controls_) {
    if (c->Is(name, index)) return c.get();
  }
  return nullptr;
}

Timer& Form::GetTimer(std::string_view name) const {
  for (const auto& t : timers_) {
    if (t->Name() == name) return *t;
  }
  throw std::out_of_range("no timer " + std::string(name));
}

void Form::Notify(FormChange change) {
  if (view_) view_->FormChanged(change);
}

void Form::SetCaption(std::string caption) {
  if (caption == caption_) return;
  caption_ = std::move(caption);
  Notify(FormChange::kCaption);
}

void Form::SetBounds(const Rect& bounds) {
  if (bounds == bounds_) return;
  bounds_ = bounds;
  Notify(FormChange::kBounds);
}

void Form::SetPicture(std::string picture) {
  if (picture == picture_) return;
  picture_ = std::move(picture);
  Notify(FormChange::kPicture);
}

void Form::SetBackColour(Colour c) {
  if (c == back_colour_) return;
  back_colour_ = c;
  Notify(FormChange::kPicture);
}

// Unlike the other setters, there is no equality test: every call notifies the view.
void Form::SetRegion(Region region) {
  region_ = std::move(region);
  Notify(FormChange::kRegion);
}

void Form::SetEnabled(bool enabled) {
  if (enabled == enabled_) return;
  enabled_ = enabled;
  Notify(FormChange::kEnabled);
}

void Form::ControlChanged(Control& control, ControlChange change) {
  if (view_) view_->ControlChanged(control, change);
}

void Form::ControlToFront(Control& control) {
  auto it = std::find_if(controls_.begin(), controls_.end(), [&](const auto& c) { return c.get() == &control; });
  // An unknown control, or one already at the end (topmost), causes no move and no notification.
  if (it == controls_.end() || it + 1 == controls_.end()) return;
  auto owned = std::move(*it);
  controls_.erase(it);
  controls_.push_back(std::move(owned));
  ControlChanged(control, ControlChange::kZOrder);
}

std::vector<Control*> Form::ChildrenOf(const Frame* frame) const {
  std::vector<Control*> out;
  for (const auto& c : controls_) {
    if (c->Container() == frame) out.push_back(c.get());
  }
  return out;
}

Control* Form::HitTest(const Frame* container, Point at) const {
  // Walks from the front so the topmost match wins. Only controls whose direct container is
  // `container` are considered, so a frame's children need a call with that frame.
  for (auto it = controls_.rbegin(); it != controls_.rend(); ++it) {
    Control& c = **it;
    if (c.Container() != container || !c.ReceivesMouse() || !c.Enabled() || !c.Shown()) continue;
    if (c.Bounds().Contains(at)) return &c;
  }
  return nullptr;
}

Rect Form::FormBoundsOf(const Control& control) const {
  Rect r = control.Bounds();
  // Adds each enclosing frame's offset in turn. For example, a control at (5,5) in a frame at
  // (10,20), which sits in a frame at (100,0), ends up at (115,25).
  for (const Frame* f = control.Container(); f != nullptr; f = f->Container()) {
    r = r.Offset(f->Bounds().left, f->Bounds().top);
  }
  return r;
}

// ---- Lifecycle ----

void Form::Load() {
  if (loaded_) return;
  // `loaded_` is set before the handler runs, so a nested Load returns at once. The view exists
  // before the Load event, so property changes made in the handler reach it.
  loaded_ = true;
  app_.Loaded(*this);
  view_ = app_.Ui().CreateView(*this);
  if (events_ != nullptr) events_->Load();
  if (!loaded_) return;  // the Load handler unloaded the form again
  // Timers are started only once the form is known to have stayed loaded.
  for (auto& t : timers_) t->Sync();
}

void Form::Show() {
  Load();
  // Load may have been undone by the Load handler; an unloaded form is neither shown nor
  // activated.
  if (!loaded_) return;
  if (!visible_) {
    visible_ = true;
    Notify(FormChange::kVisible);
  }
  if (loaded_ && visible_) app_.SetActive(this);
}

void Form::ShowModal() {
  modal_ = true;
  Show();
  // RunModal is reached only if Show left the form loaded and visible. `modal_` is true throughout
  // Show and the modal run.
  if (loaded_ && visible_) app_.Ui().RunModal(*this);
  modal_ = false;
}

void Form::Hide() {
  if (!visible_) return;
  visible_ = false;
  Notify(FormChange::kVisible);
  // Hiding the active form passes activation elsewhere.
  if (app_.ActiveForm() == this) app_.ActivateAnother(*this);
}

bool Form::Unload() {
  if (!loaded_) return true;
  // Blocks a nested Unload, for example one from the Unload handler, which answers false.
  if (unloading_) return false;
  // A refusal from QueryUnload leaves every piece of state untouched.
  if (events_ != nullptr && !events_->QueryUnload()) return false;
  unloading_ = true;
  if (events_ != nullptr) events_->Unload();
  StopAllTimers();
  const bool was_visible = visible_;
  visible_ = false;
  if (was_visible) Notify(FormChange::kVisible);
  if (app_.ActiveForm() == this) app_.ActivateAnother(*this);
  // Focus and press pointers are cleared so that no later input refers to controls of an unloaded
  // form.
  focused_ = nullptr;
  pressed_ = nullptr;
  loaded_ = false;
  app_.Unloaded(*this);
  if (view_) app_.Retire(std::move(view_));
  unloading_ = false;
  return true;
}

void Form::StopAllTimers() {
  for (auto& t : timers_) {
    // `kNoTimer` marks a timer that is not scheduled on the loop.
    if (t->running_ != kNoTimer) {
      app_.Loop().StopTimer(t->running_);
      t->running_ = kNoTimer;
    }
  }
}

void Form::DragWithPointer() {
  if (view_) view_->DragWithPointer();
}

void Form::FireTick(Timer& timer) {
  // `ticking_` stops the same timer from re-entering its handler, for example when the handler
  // runs a nested loop.
  if (!loaded_ || app_.Ended() || events_ == nullptr || timer.ticking_) return;
  timer.ticking_ = true;
  // The guard clears `ticking_` however the handler exits. `alive_` lets it skip the timer if the
  // handler destroyed it.
  struct Done {
    Timer& t;
    std::weak_ptr<bool> alive;
    ~Done() {
      if (!alive.expired()) t.ticking_ = false;
    }
  } done{timer, timer.alive_};
  events_->Tick(timer);
}

void Form::FireChange(Control& control) {
  if (loaded_ && events_ != nullptr) events_->Change(control);
}

void Form::ClickControl(Control& control) {
  // A disabled control gets no Click, whether it comes from the mouse, Enter, Esc or a backend.
  if (!control.Enabled() || events_ == nullptr) return;
  events_->Click(control);
}

// ---- Mouse ----

namespace {
Point Relative(Point at, const Control* target) {
  // For example, `at` (30,40) with target bounds at left 10, top 15 gives (20,25). A null target
  // leaves the point unchanged.
  return target == nullptr ? at : Point{at.x - target->Bounds().left, at.y - target->Bounds().top};
}
}  // namespace

void Form::InputMouseMove(Frame* container, Point at, int buttons) {
  if (events_ == nullptr || !enabled_) return;
  Control* hit = HitTest(container, at);
  // With nothing hit, the event goes to the container (null for the form itself) with the
  // unchanged point.
  Control* target = hit != nullptr ? hit : container;
  events_->MouseMove(target, buttons, hit != nullptr ? Relative(at, hit) : at);
}

void Form::InputMouseDown(Frame* container, Point at, int button) {
  if (events_ == nullptr || !enabled_) return;
  Control* hit = HitTest(container, at);
  if (app_.InputSetAside()) {
    // Clearing `pressed_` means the matching release cannot produce a Click.
    pressed_ = nullptr;
    events_->MoveOnlyPress(hit != nullptr ? hit : container, button);
    return;
  }
  pressed_ = hit != nullptr ? hit : container;
  pressed_container_ = container;
  events_->MouseDown(pressed_, button, hit != nullptr ? Relative(at, hit) : at);
}

void Form::InputMouseUp(Frame* container, Point at, int button) {
  if (events_ == nullptr || !enabled_) return;
  if (app_.InputSetAside()) {
    pressed_ = nullptr;
    return;
  }
  // The control that saw the press sees the release, wherever the pointer is now.
  Control* target = pressed_ != nullptr && pressed_container_ == container ? pressed_ : HitTest(container, at);
  pressed_ = nullptr;
  // Only windowless targets get coordinates relative to themselves.
  const Point rel = target != nullptr && target->Windowless() ? Relative(at, target) : at;
  events_->MouseUp(target, button, rel);
  // A click is a left press and release on the same label or image.
  if (button == kLeftButton && target != nullptr && target->ReceivesMouse() && HitTest(container, at) == target) {
    ClickControl(*target);
  }
}

// ---- Keyboard and focus ----

PushButton* Form::FindButton(bool default_button) const {
  // Returns the first flagged button in z-order. Whether it is enabled is checked later, by
  // ClickControl.
  for (const auto& c : controls_) {
    auto* b = dynamic_cast<PushButton*>(c.get());
    if (b != nullptr && (default_button ? b->IsDefault() : b->IsCancel())) return b;
  }
  return nullptr;
}

bool Form::InputKeyDown(Control* control, int key, int shift) {
  // With no handler, every key passes through to the backend; while input is set aside, every key
  // is eaten.
  if (events_ == nullptr) return true;
  if (app_.InputSetAside()) return false;
  if (key_preview_) {
    events_->KeyDown(nullptr, key, shift);
    // A handler that leaves `key` at 0 has eaten it, so nothing further runs.
    if (key == 0) return false;
  }
  if (control != nullptr) {
    events_->KeyDown(control, key, shift);
    if (key == 0) return false;
  }
  const auto* box = dynamic_cast<const TextBox*>(control);
  // Enter in a multi-line text box stays a line break, not a press of the default button.
  if (key == kKeyReturn && !(box != nullptr && box->MultiLine())) {
    // Enter on a push button presses it; elsewhere it presses the form's default button, hidden
    // or not, as the classic forms do.
    if (control != nullptr && control->Kind() == ControlKind::kPushButton) {
      ClickControl(*control);
      return false;
    }
    if (PushButton* b = FindButton(true)) {
      ClickControl(*b);
      return false;
    }
  }
  if (key == kKeyEscape) {
    if (PushButton* b = FindButton(false)) {
      ClickControl(*b);
      return false;
    }
  }
  // Tab with Ctrl or Alt held is left to the backend.
  if (key == kKeyTab && (shift & (kCtrlKey | kAltKey)) == 0) {
    MoveFocus(control, (shift & kShiftKey) != 0);
    return false;
  }
  return true;
}

char Form::InputKeyPress(Control* control, char key) {
  if (events_ == nullptr) return key;
  if (app_.InputSetAside()) return 0;
  if (key_preview_) {
    events_->KeyPress(nullptr, key);
    if (key == 0) return 0;
  }
  if (control != nullptr) events_->KeyPress(control, key);
  // A single-line box has no use for Enter or Esc: taking them quietly spares the beep.
  const auto* box = dynamic_cast<const TextBox*>(control);
  // 0x1B is Esc.
  if (box != nullptr && !box->MultiLine() && (key == '\r' || key == '\n' || key == 0x1B)) return 0;
  return key;
}

void Form::TypeInto(TextBox& box, char key) {
  if (key == 0 || box.ReadOnly()) return;
  std::string text = box.text_;
  // A caret beyond the text is treated as its end.
  int caret = std::clamp(box.caret_, 0, static_cast<int>(text.size()));
  // A selection goes first: a typed character takes its place, Backspace only removes it.
  const bool had_selection = box.sel_length_ > 0;
  if (had_selection) {
    // The selection is removed only from a local copy, so a keystroke refused below leaves the
    // selection and text unchanged.
    text.erase(static_cast<std::size_t>(box.sel_start_), static_cast<std::size_t>(box.sel_length_));
    caret = box.sel_start_;
  }
  if (key == '\b') {
    if (!had_selection) {
      // Backspace at offset 0 with no selection changes nothing and fires no event.
      if (caret == 0) return;
      text.erase(static_cast<std::size_t>(caret - 1), 1);
      --caret;
    }
  } else if (key == '\r' && box.MultiLine()) {
    // CR LF counts as two characters. With MaxLength 10 and 9 characters, 9+2 > 10, so the line
    // break is refused.
    if (box.MaxLength() > 0 && static_cast<int>(text.size()) + 2 > box.MaxLength()) return;
    text.insert(static_cast<std::size_t>(caret), "\r\n");
    caret += 2;
  } else if (static_cast<unsigned char>(key) >= 0x20) {
    if (box.MaxLength() > 0 && static_cast<int>(text.size()) >= box.MaxLength()) return;
    text.insert(static_cast<std::size_t>(caret), 1, key);
    ++caret;
  } else {
    return;
  }
  box.text_ = std::move(text);
  box.caret_ = caret;
  box.sel_start_ = caret;
  box.sel_length_ = 0;
  // The view is told before the Change handler runs, so the handler sees the box as shown.
  ControlChanged(box, ControlChange::kText);
  FireChange(box);
}

void Form::InputTextChanged(TextBox& box, std::string text) {
  // The backend already shows this text, so only the model and the Change event are updated, not
  // the view.
  if (text == box.text_) return;
  box.text_ = std::move(text);
  box.caret_ = std::min(box.caret_, static_cast<int>(box.text_.size()));
  box.sel_start_ = box.caret_;
  box.sel_length_ = 0;
  FireChange(box);
}

void Form::InputButtonClicked(Control& control) {
  if (app_.InputSetAside()) return;
  ClickControl(control);
}

void Form::InputCheckBoxClicked(CheckBox& box, bool checked) {
  if (app_.InputSetAside()) return;
  // The backend's new state is stored without notifying the view, which already shows it, and then
  // Click fires.
  box.checked_ = checked;
  ClickControl(box);
}

void Form::InputItemCheck(ListView& list, int row, bool checked) {
  if (app_.InputSetAside()) return;
  // Out-of-range rows and reports of an unchanged state are ignored, so ItemCheck fires only for a
  // real change.
  if (row < 0 || row >= static_cast<int>(list.rows_.size())) return;
  if (list.rows_[static_cast<std::size_t>(row)].checked == checked) return;
  list.rows_[static_cast<std::size_t>(row)].checked = checked;
  if (events_ != nullptr) events_->ItemCheck(list, row);
}

void Form::InputMenuCommand(Control& control, int item) {
  if (app_.InputSetAside() || events_ == nullptr) return;
  events_->MenuCommand(control, item);
}

void Form::InputFocus(Control* control) {
  if (control == focused_) return;
  Control* old = focused_;
  focused_ = control;
  if (events_ == nullptr) return;
  if (old != nullptr) events_->LostFocus(*old);
  // The LostFocus handler may have moved focus elsewhere; GotFocus fires only if `control` still
  // holds it.
  if (control != nullptr && focused_ == control) events_->GotFocus(*control);
}

void Form::MoveFocus(Control* from, bool backwards) {
  // Tab order is the order of the design, not the z-order.
  std::vector<Control*> order;
  for (const auto& c : controls_) {
    if (c->Focusable() && c->Shown() && c->Enabled()) order.push_back(c.get());
  }
  std::sort(order.begin(), order.end(), [this](Control* a, Control* b) {
    // The position is looked up in `tab_order_` for every comparison; the lookup is linear in the
    // number of controls.
    auto pos = [this](Control* c) { return std::find(tab_order_.begin(), tab_order_.end(), c) - tab_order_.begin(); };
    return pos(a) < pos(b);
  });
  if (order.empty()) return;
  auto it = std::find(order.begin(), order.end(), from);
  std::size_t next = 0;
  if (it != order.end()) {
    const std::size_t i = static_cast<std::size_t>(it - order.begin());
    // Wraps around: with 3 candidates, forward from index 2 gives 0 and backward from 0 gives 2.
    next = backwards ? (i + order.size() - 1) % order.size() : (i + 1) % order.size();
  } else if (backwards) {
    // A `from` outside the candidates (or null) goes to the first candidate, or to the last one
    // when moving backwards.
    next = order.size() - 1;
  }
  order[next]->SetFocus();
}

// ---- From the window manager ----

void Form::InputMoved(const Rect& bounds) {
  // Records where the window manager put the window without notifying the view, so the move is not
  // sent back to the backend.
  bounds_ = bounds;
}

void Form::InputActivated() {
  if (loaded_ && visible_) app_.SetActive(this);
}

void Form::InputCloseRequest() {
  if (app_.InputSetAside()) {
    // Closing in the middle of a wait would pull the window from under the work that waits; the
    // request is queued and so takes effect when the wait is over.
    app_.Loop().Post([this, alive = std::weak_ptr<bool>(alive_)] {
      // If the form has been destroyed, the posted work does nothing. If input is still set aside,
      // the request is posted again.
      if (!alive.expired()) InputCloseRequest();
    });
    return;
  }
  Unload();
}

}  // namespace kx
