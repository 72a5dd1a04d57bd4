/*
 * Defines the setters of the concrete controls. Most are generated by one macro: it skips equal
 * values, and otherwise stores the value and sends a single change kind. The hand-written setters
 * cover changes that move other state as well: text moves the caret, a line's ends move its
 * bounds, and list views change their rows.
 */
#include "ui/forms/controls.h"

#include <algorithm>

#include "ui/forms/form.h"

namespace kx {

// Each generated setter compares before moving, so an equal value is neither stored nor notified.
// The change kind tells the backend what to update: kText for captions and text, kValue for a
// check mark, kSelection for selection, kLook for appearance.
#define KX_SETTER(Class, Method, Type, member, change) \
  void Class::Method(Type value) {                     \
    if (member == value) return;                       \
    member = std::move(value);                         \
    Notify(ControlChange::change);                     \
  }

// Each member here must support == and move assignment; for the optional fill colour, an empty
// value equals an empty value, so clearing it twice notifies once.
KX_SETTER(Label, SetText, std::string, text_, kText)
KX_SETTER(Label, SetForeColour, Colour, fore_, kLook)
KX_SETTER(Label, SetTransparent, bool, transparent_, kLook)
KX_SETTER(Label, SetBackColour, Colour, back_, kLook)
KX_SETTER(Label, SetFont, Font, font_, kLook)
KX_SETTER(Label, SetAlign, Alignment, align_, kLook)
KX_SETTER(Label, SetWordWrap, bool, word_wrap_, kLook)
KX_SETTER(Label, SetMiddleAligned, bool, middle_, kLook)
KX_SETTER(Image, SetPicture, std::string, picture_, kLook)
KX_SETTER(Shape, SetStyle, ShapeKind, style_, kLook)
KX_SETTER(Shape, SetFillColour, std::optional<Colour>, fill_, kLook)
KX_SETTER(Shape, SetBorderColour, Colour, border_, kLook)
KX_SETTER(Shape, SetBorderWidth, int, border_width_, kLook)
KX_SETTER(Line, SetLineColour, Colour, colour_, kLook)
KX_SETTER(Line, SetWidth, int, width_, kLook)
KX_SETTER(TextBox, SetMaxLength, int, max_length_, kLook)
KX_SETTER(TextBox, SetPasswordChar, char, password_char_, kLook)
KX_SETTER(TextBox, SetMultiLine, bool, multi_line_, kLook)
KX_SETTER(TextBox, SetReadOnly, bool, read_only_, kLook)
KX_SETTER(TextBox, SetAlign, Alignment, align_, kLook)
KX_SETTER(TextBox, SetFont, Font, font_, kLook)
KX_SETTER(CheckBox, SetCaption, std::string, caption_, kText)
KX_SETTER(CheckBox, SetChecked, bool, checked_, kValue)
KX_SETTER(CheckBox, SetBackColour, Colour, back_, kLook)
KX_SETTER(PushButton, SetCaption, std::string, caption_, kText)
KX_SETTER(PushButton, SetDefault, bool, default_, kLook)
KX_SETTER(PushButton, SetCancel, bool, cancel_, kLook)
KX_SETTER(Frame, SetCaption, std::string, caption_, kText)
KX_SETTER(Frame, SetBackColour, Colour, back_, kLook)
KX_SETTER(Frame, SetBorder, bool, border_, kLook)
KX_SETTER(Frame, SetPicture, std::string, picture_, kLook)
KX_SETTER(ListView, SetCheckBoxes, bool, check_boxes_, kLook)
KX_SETTER(HtmlView, SetPage, std::string, page_, kText)
KX_SETTER(HtmlView, SetScrollBars, bool, scroll_bars_, kLook)
KX_SETTER(HtmlView, SetAllSelected, bool, all_selected_, kSelection)

#undef KX_SETTER

void Line::SetEnds(Point from, Point to) {
  // Example: ends (10,5) and (2,20) with width 3 give bounds left 2, top 5, right 13, bottom 23.
  // kLook is sent even when the bounds stay equal, since the ends may have swapped.
  from_ = from;
  to_ = to;
  // The bounds enclose both ends so that hit tests and redraws cover the whole line.
  SetBounds({std::min(from.x, to.x), std::min(from.y, to.y), std::max(from.x, to.x) + width_,
             std::max(from.y, to.y) + width_});
  Notify(ControlChange::kLook);
}

void TextBox::SetText(std::string text) {
  if (text == text_) return;
  text_ = std::move(text);
  // New text puts the caret at the end and drops any selection; kText then goes to the backend and
  // the form's Change event fires. Equal text does neither.
  caret_ = static_cast<int>(text_.size());
  sel_start_ = caret_;
  sel_length_ = 0;
  Notify(ControlChange::kText);
  if (Owner() != nullptr) Owner()->FireChange(*this);
}

void TextBox::SetCaret(int caret) {
  // The caret is clamped to 0..length and the selection collapses onto it; nothing is notified.
  caret_ = std::clamp(caret, 0, static_cast<int>(text_.size()));
  sel_start_ = caret_;
  sel_length_ = 0;
}

void TextBox::SetSelection(int start, int length) {
  const int size = static_cast<int>(text_.size());
  start = std::clamp(start, 0, size);
  // Example: with 5 characters, SetSelection(3, 10) clamps the length to 2 and puts the caret at
  // 5. The caret moves even when the selection is unchanged, and that case returns without
  // notifying.
  length = std::clamp(length, 0, size - start);
  caret_ = start + length;
  if (start == sel_start_ && length == sel_length_) return;
  sel_start_ = start;
  sel_length_ = length;
  Notify(ControlChange::kSelection);
}

void ListView::SetColumns(std::vector<ListColumn> columns) {
  columns_ = std::move(columns);
  // -1 is passed for changes to the whole list, and a row index for changes to one row.
  RowChanged(-1, ControlChange::kRows);
}

void ListView::AddRow(ListRow row) {
  rows_.push_back(std::move(row));
  RowChanged(static_cast<int>(rows_.size()) - 1, ControlChange::kRows);
}

void ListView::ClearRows() {
  // Clearing an empty list sends nothing.
  if (rows_.empty()) return;
  rows_.clear();
  RowChanged(-1, ControlChange::kRows);
}

void ListView::SetRowChecked(std::size_t row, bool checked) {
  // Out-of-range rows and unchanged marks are ignored silently.
  if (row >= rows_.size() || rows_[row].checked == checked) return;
  rows_[row].checked = checked;
  RowChanged(static_cast<int>(row), ControlChange::kValue);
}

void ListView::SetAllChecked(bool checked) {
  bool changed = false;
  for (auto& row : rows_) {
    // Every row is set, but only one whole-list notification is sent, and only if some row's mark
    // differed.
    changed = changed || row.checked != checked;
    row.checked = checked;
  }
  if (changed) RowChanged(-1, ControlChange::kValue);
}

void ListView::SetRowText(std::size_t row, std::size_t column, std::string text) {
  if (row >= rows_.size()) return;
  auto& texts = rows_[row].texts;
  // Missing columns are added as empty texts. Setting column 3 of a one-text row grows it to four
  // texts; if the new text is empty, that growth sends nothing.
  if (texts.size() <= column) texts.resize(column + 1);
  if (texts[column] == text) return;
  texts[column] = std::move(text);
  RowChanged(static_cast<int>(row), ControlChange::kRows);
}

int ListView::FindKey(const std::string& key) const {
  for (std::size_t i = 0; i < rows_.size(); ++i) {
    // The first row with a matching key wins; -1 when none matches.
    if (rows_[i].key == key) return static_cast<int>(i);
  }
  return -1;
}

void HtmlView::SetScrollTop(int pixels) {
  // Negative offsets are stored as 0, so the scroll position is never below the top.
  pixels = std::max(0, pixels);
  if (pixels == scroll_top_) return;
  scroll_top_ = pixels;
  Notify(ControlChange::kScroll);
}

}  // namespace kx
