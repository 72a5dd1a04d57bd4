/*
 * Turns test input into the form's Input calls, routed as a window system would route it. Deliver
 * sets the backend's pointer in screen terms, finds the frame under the client point and sends the
 * mouse event there. Presses first move the pointer and activate the form, and keys first focus
 * the control. Each input ends with SettleLoop, so what it posted has run before the next one.
 */
#include "ui/forms/headless/headless_driver.h"

#include "ui/forms/keys.h"

namespace kx {
namespace {
enum { kMove, kDown, kUp };
}  // namespace

Frame* HeadlessDriver::FrameAt(Form& form, Point at, Point& relative) const {
  Frame* container = nullptr;
  relative = at;
  // Frames are windows: the topmost shown frame under the point takes the pointer, and so on inward.
  for (bool found = true; found;) {
    found = false;
    const auto children = form.ChildrenOf(container);
    // Later children are tried first. With a shown frame at left 10, top 20, the client point (15,
    // 25) becomes (5, 5) in it and the search goes on among its children. With no frame under the
    // point the result is null and relative equals at.
    for (auto it = children.rbegin(); it != children.rend(); ++it) {
      auto* frame = dynamic_cast<Frame*>(*it);
      if (frame != nullptr && frame->Shown() && frame->Bounds().Contains(relative)) {
        relative = {relative.x - frame->Bounds().left, relative.y - frame->Bounds().top};
        container = frame;
        found = true;
        break;
      }
    }
  }
  return container;
}

void HeadlessDriver::Deliver(Form& form, Point at, int kind, int button) {
  backend_.pointer = {form.Left() + at.x, form.Top() + at.y};
  Point rel;
  Frame* container = FrameAt(form, at, rel);
  switch (kind) {
    case kMove: form.InputMouseMove(container, rel, 0); break;
    case kDown: form.InputMouseDown(container, rel, button); break;
    default: form.InputMouseUp(container, rel, button); break;
  }
  SettleLoop(loop_);
}

void HeadlessDriver::MovePointer(Form& form, Point at) {
  Deliver(form, at, kMove, 0);
}

void HeadlessDriver::MouseDown(Form& form, Point at, int button) {
  MovePointer(form, at);
  form.InputActivated();  // a click activates the window it lands on
  Deliver(form, at, kDown, button);
}

void HeadlessDriver::MouseUp(Form& form, Point at, int button) {
  Deliver(form, at, kUp, button);
}

void HeadlessDriver::PressMouse(Form& form, Point at, int button) {
  MouseDown(form, at, button);
  // The press may close the form, and an unloaded form gets no release.
  if (form.Loaded()) MouseUp(form, at, button);
}

void HeadlessDriver::Click(Control& control) {
  Form& form = *control.Owner();
  // Windowless controls get a pointer press at their centre; windowed ones get the click their
  // window would report.
  if (control.Windowless()) {
    PressMouse(form, CentreOf(control), kLeftButton);
    return;
  }
  MovePointer(form, CentreOf(control));
  form.InputActivated();
  // A hidden or disabled control lets the form be activated but gets no click.
  if (!control.Shown() || !control.Enabled()) return;
  // Buttons and boxes take the focus when clicked, before they report the click.
  if (control.Focusable()) control.SetFocus();
  if (auto* box = dynamic_cast<CheckBox*>(&control)) {
    // The box is reported with the state it is about to take, the opposite of Checked().
    form.InputCheckBoxClicked(*box, !box->Checked());
  } else if (control.Kind() == ControlKind::kPushButton) {
    form.InputButtonClicked(control);
  }
  SettleLoop(loop_);
}

void HeadlessDriver::Focus(Control& control) {
  control.Owner()->InputActivated();
  if (!control.HasFocus()) control.SetFocus();
  SettleLoop(loop_);
}

void HeadlessDriver::Type(Control& control, std::string_view text) {
  Focus(control);
  Form& form = *control.Owner();
  for (char ch : text) {
    // Typing stops once a key closes the form or moves the focus off the control.
    if (!form.Loaded() || !control.HasFocus()) break;
    const int shift = (ch >= 'A' && ch <= 'Z') || ch == ':' || ch == '?' || ch == '_' ? kShiftKey : 0;
    // A false answer from InputKeyDown skips the key press for that character; a zero from
    // InputKeyPress drops it; only a TextBox has the character typed into it.
    if (!form.InputKeyDown(&control, KeyCodeOf(ch), shift)) continue;
    const char typed = form.InputKeyPress(&control, ch);
    if (auto* box = dynamic_cast<TextBox*>(&control); box != nullptr && typed != 0) form.TypeInto(*box, typed);
    SettleLoop(loop_);
  }
  SettleLoop(loop_);
}

void HeadlessDriver::PressKey(Control& control, int key, int shift) {
  Focus(control);
  Form& form = *control.Owner();
  if (!form.InputKeyDown(&control, key, shift)) {
    SettleLoop(loop_);
    return;
  }
  // Only these four keys and Ctrl with a letter produce a character; any other key gives a KeyDown
  // alone.
  char ch = 0;
  if (key == kKeyReturn) ch = '\r';
  if (key == kKeyEscape) ch = 0x1B;
  if (key == kKeyBack) ch = '\b';
  if (key == kKeySpace) ch = ' ';
  // Ctrl with a letter types its control character (Ctrl+V is 22), as the system's keyboard does.
  if ((shift & kCtrlKey) != 0 && key >= 'A' && key <= 'Z') ch = static_cast<char>(key - 'A' + 1);
  if (ch != 0) {
    // The click follows the character as KeyPress left it, so a handler that sets the space to 0
    // also cancels the click.
    const char typed = form.InputKeyPress(&control, ch);
    if (auto* box = dynamic_cast<TextBox*>(&control); box != nullptr && typed != 0) form.TypeInto(*box, typed);
    // The space bar presses a focused push button or flips a check box.
    if (typed == ' ' && control.Kind() == ControlKind::kPushButton) form.InputButtonClicked(control);
    if (auto* check = dynamic_cast<CheckBox*>(&control); check != nullptr && typed == ' ') {
      form.InputCheckBoxClicked(*check, !check->Checked());
    }
  }
  SettleLoop(loop_);
}

bool HeadlessDriver::ChooseMenuItem(Control& control, std::string_view item) {
  auto* html = dynamic_cast<HtmlView*>(&control);
  if (html == nullptr || !control.Shown() || !control.Enabled()) return false;
  Form& form = *control.Owner();
  // The form is activated even when no item matches; the first item whose text equals `item`
  // exactly is chosen, by its index.
  form.InputActivated();
  const auto& items = html->MenuItems();
  for (std::size_t i = 0; i < items.size(); ++i) {
    if (items[i] != item) continue;
    form.InputMenuCommand(control, static_cast<int>(i));
    SettleLoop(loop_);
    return true;
  }
  return false;
}

void HeadlessDriver::Drag(Form& form, Point grab, int dx, int dy, int steps) {
  const Point start{form.Left() + grab.x, form.Top() + grab.y};
  std::vector<Point> path{start};
  // Integer division spreads the travel and ends exactly on it: dx 10 in 4 steps gives 2, 5, 7,
  // 10. With steps 0 the path is the start alone, so no move runs.
  for (int i = 1; i <= steps; ++i) path.push_back({start.x + dx * i / steps, start.y + dy * i / steps});
  backend_.ScriptDrag(std::move(path));
  // The drag runs inside the press, and the move loop swallows the release.
  MouseDown(form, grab, kLeftButton);
  // Clears the script in case the press started no drag and left it unused.
  backend_.ScriptDrag({});
}

}  // namespace kx
