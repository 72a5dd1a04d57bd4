/*
 * Mirrors a list model into a common list view in report mode. Fill rebuilds all columns and rows.
 * Update picks the cheaper path that the model's ChangedRow allows: append one row, rewrite one
 * row's texts, or fill again; a check change updates one row or all rows. shown_rows_ counts the
 * rows inserted into the control and decides which path applies. Notify passes the user's check
 * toggles to the form; it does nothing while Quiet() holds, and Update runs under a Quietly guard.
 */
#include "ui/forms/win32/list_view_control_win.h"

#include <commctrl.h>

#include <algorithm>

#include "ui/forms/win32/form_window_win.h"

namespace kx {

void ListViewControl::Create(HWND parent) {
  CreateOfClass(parent, WS_EX_CLIENTEDGE, WC_LISTVIEWA, WS_CHILD | WS_TABSTOP | LVS_REPORT | LVS_SHOWSELALWAYS);
}

void ListViewControl::ApplyState() {
  SendMessageA(hwnd_, WM_SETFONT, reinterpret_cast<WPARAM>(view_.Gdi().FontOf(Font{})), FALSE);
  Fill();
}

void ListViewControl::Update(ControlChange change) {
  Quietly quietly(*this);
  switch (change) {
    case ControlChange::kRows: {
      const int row = list_.ChangedRow();
      const int rows = static_cast<int>(list_.Rows().size());
      // This is the append case: the changed row is the model's last row and the next one to show.
      // With 5 rows shown and 6 in the model, row 5 is inserted alone.
      if (row >= 0 && row == shown_rows_ && row == rows - 1) {
        InsertRow(row);
      } else if (row >= 0 && row < shown_rows_ && shown_rows_ == rows) {
        SetRowTexts(row);
      } else {
        // Any other case is rebuilt whole: a row of -1, a row inserted in the middle, or a change
        // in row count.
        Fill();
      }
      break;
    }
    case ControlChange::kValue: {
      const int row = list_.ChangedRow();
      if (row >= 0 && row < shown_rows_) {
        ListView_SetCheckState(hwnd_, row, list_.Rows()[static_cast<std::size_t>(row)].checked);
      } else {
        ApplyChecks();
      }
      break;
    }
    case ControlChange::kLook: ApplyState(); break;
    default: break;
  }
}

void ListViewControl::Fill() {
  ListView_SetExtendedListViewStyle(hwnd_, LVS_EX_FULLROWSELECT | (list_.CheckBoxes() ? LVS_EX_CHECKBOXES : 0));
  ListView_DeleteAllItems(hwnd_);
  // Keeps deleting column 0 until the call fails, which happens when no columns are left.
  while (ListView_DeleteColumn(hwnd_, 0)) {
  }
  int column = 0;
  for (const ListColumn& c : list_.Columns()) {
    LVCOLUMNA lvc{};
    lvc.mask = LVCF_TEXT | LVCF_WIDTH;
    lvc.cx = c.width;
    lvc.pszText = const_cast<char*>(c.text.c_str());
    SendMessageA(hwnd_, LVM_INSERTCOLUMNA, column++, reinterpret_cast<LPARAM>(&lvc));
  }
  // One repaint for the whole list, not one per row.
  SendMessageA(hwnd_, WM_SETREDRAW, FALSE, 0);
  // Counts again from zero, because InsertRow adds one for each row it inserts.
  shown_rows_ = 0;
  for (std::size_t row = 0; row < list_.Rows().size(); ++row) InsertRow(static_cast<int>(row));
  SendMessageA(hwnd_, WM_SETREDRAW, TRUE, 0);
  InvalidateRect(hwnd_, nullptr, TRUE);
}

void ListViewControl::InsertRow(int row) {
  const ListRow& r = list_.Rows()[static_cast<std::size_t>(row)];
  LVITEMA item{};
  item.mask = LVIF_TEXT;
  item.iItem = row;
  // The item's own text is column 0; a row with no texts gets an empty string.
  item.pszText = const_cast<char*>(r.texts.empty() ? "" : r.texts[0].c_str());
  SendMessageA(hwnd_, LVM_INSERTITEMA, 0, reinterpret_cast<LPARAM>(&item));
  ++shown_rows_;
  // Sets every column's text, column 0 included, and then the row's check box.
  SetRowTexts(row);
}

void ListViewControl::SetRowTexts(int row) {
  const ListRow& r = list_.Rows()[static_cast<std::size_t>(row)];
  for (std::size_t sub = 0; sub < r.texts.size(); ++sub) {
    LVITEMA subitem{};
    subitem.iSubItem = static_cast<int>(sub);
    subitem.pszText = const_cast<char*>(r.texts[sub].c_str());
    SendMessageA(hwnd_, LVM_SETITEMTEXTA, row, reinterpret_cast<LPARAM>(&subitem));
  }
  ListView_SetCheckState(hwnd_, row, r.checked);
}

void ListViewControl::ApplyChecks() {
  // "Select All" on a mailbox of thousands: one repaint, not one per row's box.
  SendMessageA(hwnd_, WM_SETREDRAW, FALSE, 0);
  const auto& rows = list_.Rows();
  // all_of on an empty list returns true without calling the lambda, so rows.front() is never
  // read. The !rows.empty() test then sends the empty list to the loop, which does nothing.
  const bool alike =
      std::all_of(rows.begin(), rows.end(), [&](const ListRow& r) { return r.checked == rows.front().checked; });
  if (alike && !rows.empty()) {
    // An item index of -1 applies the state to every item.
    ListView_SetCheckState(hwnd_, -1, rows.front().checked);  // every row in one call
  } else {
    for (std::size_t i = 0; i < rows.size(); ++i) ListView_SetCheckState(hwnd_, static_cast<int>(i), rows[i].checked);
  }
  SendMessageA(hwnd_, WM_SETREDRAW, TRUE, 0);
  InvalidateRect(hwnd_, nullptr, TRUE);
}

void ListViewControl::Notify(const NMHDR& header) {
  if (Quiet() || header.code != LVN_ITEMCHANGED) return;
  const auto& change = reinterpret_cast<const NMLISTVIEW&>(header);
  // Ignores changes that are not state changes, or whose state-image bits did not change, such as
  // selection or focus moving.
  if ((change.uChanged & LVIF_STATE) == 0 || ((change.uNewState ^ change.uOldState) & LVIS_STATEIMAGEMASK) == 0) {
    return;
  }
  // The state image index sits in bits 12 to 15: image 1 is unchecked and image 2 is checked.
  const bool checked = ((change.uNewState & LVIS_STATEIMAGEMASK) >> 12) == 2;
  view_.GetForm()->InputItemCheck(list_, change.iItem, checked);
}

}  // namespace kx
