/*
 * Keeps the registered windows and routes their move-size loops here. EnterSizeMove records the
 * grab offset and the snap targets once per drag. Moving and Sizing then snap each proposed
 * rectangle against those targets. Moving the main window also carries along the windows docked to
 * it. Unregistering a window, or destroying the Docking, unhooks the views.
 */
#include "ui/docking/docking.h"

#include <algorithm>

#include "ui/forms/form.h"

namespace kx {

Docking::~Docking() {
  // Every view still hooked is unhooked, so no window calls into a destroyed handler.
  for (Form* f : table_) {
    if (f->View() != nullptr) f->View()->HookMoveSize(nullptr);
  }
}

bool Docking::IsRegistered(const Form& window) const {
  return std::find(table_.begin(), table_.end(), &window) != table_.end();
}

void Docking::RegisterDocking(Form& window, bool is_main) {
  if (IsRegistered(window)) return;
  // A form without a view is still listed, but it is left unhooked.
  if (window.View() != nullptr) window.View()->HookMoveSize(this);
  table_.push_back(&window);
  if (is_main) main_ = &window;
}

void Docking::UnregisterDocking(Form& window) {
  if (main_ == &window) main_ = nullptr;
  auto it = std::find(table_.begin(), table_.end(), &window);
  if (it == table_.end()) return;
  if (window.View() != nullptr) window.View()->HookMoveSize(nullptr);
  table_.erase(it);
}

void Docking::EnterSizeMove(Form& form) {
  const Point pointer = app_.Ui().PointerPosition();
  drag_.grab_offset_x = pointer.x - form.Left();
  drag_.grab_offset_y = pointer.y - form.Top();
  targets_.clear();
  // The work area must be element 0: MoveSnap treats that element as the work area and offers it
  // only inner alignments.
  targets_.push_back(app_.Screen().work_area);
  for (Form* other : app_.LoadedForms()) {
    if (other != &form && other->Visible()) targets_.push_back(other->Bounds());
  }
}

Rect Docking::Moving(Form& form, const Rect& proposed) {
  const Rect snapped = MoveSnap(proposed, app_.Ui().PointerPosition(), targets_, drag_);
  if (&form == main_) {
    // Docking is tested against the main window's bounds before this move, because the other
    // windows were docked to where it was.
    const Rect before = form.Bounds();
    for (Form* other : table_) {
      if (other != &form && IsDockedTo(before, other->Bounds())) {
        other->SetBounds(FollowMain(before, snapped, other->Bounds()));
      }
    }
  }
  return snapped;
}

Rect Docking::Sizing(Form&, int edge, const Rect& proposed) {
  return SizeSnap(proposed, edge, targets_);
}

}  // namespace kx
