/*
 * Tracks the loaded forms and the active form, and ends the loop. It also delays the destruction
 * of unloaded forms' views: Retire detaches a view and queues it. One posted task per batch then
 * frees the queue later, from the event loop.
 */
#include "ui/forms/application.h"

#include <algorithm>

#include "ui/forms/form.h"

namespace kx {

Application::Application(EventLoop& loop, Backend& backend, MessageBoxes& boxes)
    : loop_(loop), backend_(backend), boxes_(boxes) {}

Application::~Application() {
  *alive_ = false;
  retired_.clear();
}

void Application::End() {
  ended_ = true;
  loop_.Quit();
}

void Application::Loaded(Form& form) {
  loaded_.push_back(&form);
}

void Application::Unloaded(Form& form) {
  loaded_.erase(std::remove(loaded_.begin(), loaded_.end(), &form), loaded_.end());
  if (active_ == &form) active_ = nullptr;
}

void Application::SetActive(Form* form) {
  // Setting the already active form again raises no second Activate.
  if (form == active_) return;
  active_ = form;
  // After End, or for a form with no event receiver, the form becomes active without raising
  // Activate.
  if (form != nullptr && !ended_ && form->Events() != nullptr) form->Events()->Activate();
}

void Application::ActivateAnother(Form& leaving) {
  // As the window manager does: the owner first, then the most recently loaded visible window.
  Form* next = nullptr;
  if (leaving.Owner() != nullptr && leaving.Owner()->Visible()) {
    next = leaving.Owner();
  } else {
    for (auto it = loaded_.rbegin(); it != loaded_.rend(); ++it) {
      if (*it != &leaving && (*it)->Visible()) {
        next = *it;
        break;
      }
    }
  }
  // With nothing to activate, active_ is cleared directly and no event is raised.
  if (next == nullptr) {
    active_ = nullptr;
    return;
  }
  SetActive(next);
}

void Application::Retire(std::unique_ptr<FormView> view) {
  view->Detach();
  retired_.push_back(std::move(view));
  // Only one burial task is posted at a time; views retired before it runs join the same batch.
  if (burial_posted_) return;
  burial_posted_ = true;
  loop_.Post([this, alive = std::weak_ptr<bool>(alive_)] {
    // The weak_ptr does not keep the flag alive; an expired pointer or a false flag means the
    // Application is destroyed, and then `this` must not be touched.
    if (alive.expired() || !*alive.lock()) return;
    burial_posted_ = false;
    retired_.clear();
  });
}

}  // namespace kx
