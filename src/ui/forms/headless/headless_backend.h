#pragma once
// The toolkit without a window system: forms live in the model only. Tests drive them through
// HeadlessDriver, answer modal forms with scripts, run title-bar drags along a pointer path and
// move time on the loop they run on: the virtual loop, or the poll() loop in virtual time when the
// windows talk to real servers.

#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "platform/event_loop.h"
#include "ui/forms/backend.h"
#include "ui/forms/form.h"

namespace kx {

class HeadlessView;

class HeadlessBackend final : public Backend {
 public:
  explicit HeadlessBackend(EventLoop& loop) : loop_(loop) {}

  std::unique_ptr<FormView> CreateView(Form& form) override;
  ScreenInfo Screen() const override { return screen; }
  Point PointerPosition() const override { return pointer; }
  void RunModal(Form& form) override;

  // Answers the next modal showing of the form named `form_name`: `script` drives it (types,
  // clicks) and must leave it hidden or unloaded.
  void AnswerModal(std::string form_name, std::function<void(Form&)> script);
  std::size_t PendingModalAnswers() const { return modal_scripts_.size(); }

  // The next title-bar drag of any form follows `path` (screen points of the pointer, the first
  // being where the button went down).
  void ScriptDrag(std::vector<Point> path) { drag_path_ = std::move(path); }
  // Runs a title-bar drag of `form` along `path` through its move-size hook, as the window
  // manager's move loop does.
  void RunDrag(Form& form, const std::vector<Point>& path);

  ScreenInfo screen;
  Point pointer;
  // The views alive now, so that tests can read what each form asked of its window.
  std::vector<HeadlessView*> views;

 private:
  friend class HeadlessView;
  EventLoop& loop_;
  std::deque<std::pair<std::string, std::function<void(Form&)>>> modal_scripts_;
  std::vector<Point> drag_path_;
};

// What a form asked of its window, for tests to read.
class HeadlessView final : public FormView {
 public:
  HeadlessView(HeadlessBackend& backend, Form& form) : backend_(backend), form_(&form) {}
  ~HeadlessView() override;

  void FormChanged(FormChange change) override;
  void ControlChanged(Control&, ControlChange) override { ++control_updates; }
  void ControlAdded(Control&) override {}
  void SetFocus(Control& control) override;
  void DragWithPointer() override;
  void HookMoveSize(MoveSizeHandler* handler) override { hook = handler; }
  void Detach() override { form_ = nullptr; }

  Form* GetForm() const { return form_; }
  MoveSizeHandler* hook = nullptr;
  int drags = 0;
  int region_updates = 0;
  int control_updates = 0;
  std::vector<Rect> moves;  // every bounds the form set, in order

 private:
  HeadlessBackend& backend_;
  Form* form_;
};

}  // namespace kx
