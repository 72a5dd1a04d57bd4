#pragma once
// Module Docking: makes the application's windows magnetic. A registered window's move-size loop
// comes here (the backend's hook: the form's own window procedure on Win32); while it is dragged its
// edges snap to the work area and to the other visible windows, and while the main window (the
// launcher) is dragged, the windows docked against it move along.

#include <vector>

#include "ui/docking/snap_geometry.h"
#include "ui/forms/application.h"
#include "ui/forms/backend.h"

namespace kx {

class Docking final : public MoveSizeHandler {
 public:
  explicit Docking(Application& app) : app_(app) {}
  ~Docking() override;
  Docking(const Docking&) = delete;
  Docking& operator=(const Docking&) = delete;

  // Registering twice changes nothing; `is_main` also makes the window the main window.
  void RegisterDocking(Form& window, bool is_main);
  // Puts the window's own handling back; a window never registered is ignored.
  void UnregisterDocking(Form& window);

  bool IsRegistered(const Form& window) const;
  std::size_t Count() const { return table_.size(); }
  Form* MainWindow() const { return main_; }

  void EnterSizeMove(Form& form) override;
  Rect Moving(Form& form, const Rect& proposed) override;
  Rect Sizing(Form& form, int edge, const Rect& proposed) override;

 private:
  Application& app_;
  std::vector<Form*> table_;  // in registration order
  Form* main_ = nullptr;
  DragState drag_;
  SnapTargets targets_;
};

}  // namespace kx
