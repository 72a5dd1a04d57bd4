/*
 * Backs forms with views that only record. CreateView lists each HeadlessView in the backend and
 * its destructor unlists it, so views holds live views only. Drags replay the path set by
 * ScriptDrag through the form's move-size hook. Each modal showing uses up one script queued by
 * AnswerModal.
 */
#include "ui/forms/headless/headless_backend.h"

#include <algorithm>
#include <stdexcept>

#include "ui/forms/headless/loop_steps.h"

namespace kx {

std::unique_ptr<FormView> HeadlessBackend::CreateView(Form& form) {
  auto view = std::make_unique<HeadlessView>(*this, form);
  views.push_back(view.get());
  return view;
}

HeadlessView::~HeadlessView() {
  auto& v = backend_.views;
  v.erase(std::remove(v.begin(), v.end(), this), v.end());
}

void HeadlessView::FormChanged(FormChange change) {
  // A detached view (Detach cleared form_) ignores every change.
  if (form_ == nullptr) return;
  if (change == FormChange::kRegion) ++region_updates;
  if (change == FormChange::kBounds) moves.push_back(form_->Bounds());
}

void HeadlessView::SetFocus(Control& control) {
  // Focus is refused to controls that cannot take it, or are hidden or disabled.
  if (form_ == nullptr || !control.Focusable() || !control.Shown() || !control.Enabled()) return;
  form_->InputFocus(&control);
}

void HeadlessView::DragWithPointer() {
  if (form_ == nullptr) return;
  ++drags;
  // Without a scripted path the button is released where it was pressed: nothing moves.
  std::vector<Point> path = std::move(backend_.drag_path_);
  backend_.drag_path_.clear();
  if (path.size() > 1) backend_.RunDrag(*form_, path);
}

void HeadlessBackend::RunDrag(Form& form, const std::vector<Point>& path) {
  if (path.empty()) return;
  auto* view = dynamic_cast<HeadlessView*>(form.View());
  MoveSizeHandler* hook = view != nullptr ? view->hook : nullptr;
  pointer = path.front();
  const Rect start = form.Bounds();
  if (hook != nullptr) hook->EnterSizeMove(form);
  for (std::size_t i = 1; i < path.size(); ++i) {
    pointer = path[i];
    // The move loop proposes the start rectangle moved by the pointer's travel.
    Rect proposed = start.Offset(path[i].x - path.front().x, path[i].y - path.front().y);
    if (hook != nullptr) proposed = hook->Moving(form, proposed);
    form.InputMoved(proposed);
  }
}

void HeadlessBackend::AnswerModal(std::string form_name, std::function<void(Form&)> script) {
  modal_scripts_.emplace_back(std::move(form_name), std::move(script));
}

void HeadlessBackend::RunModal(Form& form) {
  auto it =
      std::find_if(modal_scripts_.begin(), modal_scripts_.end(), [&](const auto& s) { return s.first == form.Name(); });
  if (it == modal_scripts_.end())
    throw std::logic_error("modal form " + form.Name() + " shown with no answer scripted");
  // The script is moved out and erased before it runs, so it may queue new answers or show other
  // modal forms without touching this entry.
  auto script = std::move(it->second);
  modal_scripts_.erase(it);
  script(form);
  SettleLoop(loop_);
  if (form.Loaded() && form.Visible()) throw std::logic_error("modal form " + form.Name() + " left open by its script");
}

}  // namespace kx
