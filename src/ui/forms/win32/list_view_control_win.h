#pragma once
// The list view (the system's report-style list with check boxes): rows and columns follow the
// model, and a box the user ticks reaches the form as ItemCheck.

#include "ui/forms/controls.h"
#include "ui/forms/win32/system_controls_win.h"

namespace kx {

class ListViewControl final : public SystemControl {
 public:
  ListViewControl(Win32FormView& view, ListView& list) : SystemControl(view, list), list_(list) {}
  void Create(HWND parent) override;
  void Notify(const NMHDR& header) override;

 protected:
  void ApplyState() override;
  void Update(ControlChange change) override;

 private:
  // Columns and rows anew from the model.
  void Fill();
  // One row of the model: added at the end, or its texts and box again.
  void InsertRow(int row);
  void SetRowTexts(int row);
  void ApplyChecks();

  ListView& list_;
  int shown_rows_ = 0;
};

}  // namespace kx
