#pragma once
// The running program as the toolkit sees it: the one event loop, the backend, message boxes, the
// list of loaded forms (the application's window list, in load order) and the active form.

#include <memory>
#include <vector>

#include "platform/event_loop.h"
#include "platform/message_box.h"
#include "ui/forms/backend.h"

namespace kx {

class Form;

class Application {
 public:
  Application(EventLoop& loop, Backend& backend, MessageBoxes& boxes);
  ~Application();
  Application(const Application&) = delete;
  Application& operator=(const Application&) = delete;

  EventLoop& Loop() { return loop_; }
  Backend& Ui() { return backend_; }
  MessageBoxes& Boxes() { return boxes_; }
  ScreenInfo Screen() const { return backend_.Screen(); }

  const std::vector<Form*>& LoadedForms() const { return loaded_; }
  int LoadedCount() const { return static_cast<int>(loaded_.size()); }
  Form* ActiveForm() const { return active_; }

  // While the loop waits (a console tool runs, a pause between received lines), the program's
  // windows take no clicks or keys: the user cannot start anything twice meanwhile.
  bool InputSetAside() const { return loop_.Waiting(); }

  // Ends the application: the loop stops and no event reaches a form any more.
  void End();
  bool Ended() const { return ended_; }

 private:
  friend class Form;
  void Loaded(Form& form);
  void Unloaded(Form& form);
  // Makes `form` the active form, raising its Activate event when it was not active before.
  void SetActive(Form* form);
  void ActivateAnother(Form& leaving);
  // Views of unloaded forms die from the loop, never inside a call that came from them.
  void Retire(std::unique_ptr<FormView> view);

  EventLoop& loop_;
  Backend& backend_;
  MessageBoxes& boxes_;
  std::vector<Form*> loaded_;
  Form* active_ = nullptr;
  bool ended_ = false;
  std::vector<std::unique_ptr<FormView>> retired_;
  bool burial_posted_ = false;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace kx
