#pragma once
// The control set of the toolkit. Plain state with change notification; behaviour that differs
// between backends (typing, painting) lives in the backends, behaviour that must not differ (hit
// tests, default and cancel buttons, focus order) in the form.

#include <optional>
#include <string>
#include <vector>

#include "ui/forms/control.h"

namespace kx {

enum class Alignment { kLeft, kRight, kCentre };

struct Font {
  std::string face = "MS Sans Serif";
  double size_points = 8.25;
  bool bold = false;
  bool underline = false;
  friend bool operator==(const Font&, const Font&) = default;
};

inline constexpr Colour kDefaultTextColour = 0x00000000;
inline constexpr Colour kDefaultFaceColour = 0x00F0F0F0;

class Label final : public Control {
 public:
  Label(std::string name, int index) : Control(ControlKind::kLabel, std::move(name), index) {}
  const std::string& Text() const { return text_; }
  void SetText(std::string text);
  Colour ForeColour() const { return fore_; }
  void SetForeColour(Colour c);
  // Transparent labels show the picture behind them; opaque ones fill with BackColour.
  bool Transparent() const { return transparent_; }
  void SetTransparent(bool transparent);
  Colour BackColour() const { return back_; }
  void SetBackColour(Colour c);
  const Font& GetFont() const { return font_; }
  void SetFont(Font font);
  Alignment Align() const { return align_; }
  void SetAlign(Alignment a);
  bool WordWrap() const { return word_wrap_; }
  void SetWordWrap(bool wrap);
  // The text's lines in the middle of the label's height instead of at its top (a caption over a
  // picture button, whether it takes one line or two).
  bool MiddleAligned() const { return middle_; }
  void SetMiddleAligned(bool middle);

 private:
  std::string text_;
  Colour fore_ = kDefaultTextColour;
  Colour back_ = kDefaultFaceColour;
  bool transparent_ = true;
  Font font_;
  Alignment align_ = Alignment::kLeft;
  bool word_wrap_ = true;
  bool middle_ = false;
};

// A windowless picture, named by the skin's picture names ("launcher.button1.hover").
class Image final : public Control {
 public:
  Image(std::string name, int index) : Control(ControlKind::kImage, std::move(name), index) {}
  const std::string& Picture() const { return picture_; }
  void SetPicture(std::string picture);

 private:
  std::string picture_;
};

enum class ShapeKind { kRectangle, kRoundedRectangle, kOval };

class Shape final : public Control {
 public:
  Shape(std::string name, int index) : Control(ControlKind::kShape, std::move(name), index) {}
  ShapeKind Style() const { return style_; }
  void SetStyle(ShapeKind s);
  // nullopt: not filled.
  std::optional<Colour> FillColour() const { return fill_; }
  void SetFillColour(std::optional<Colour> c);
  Colour BorderColour() const { return border_; }
  void SetBorderColour(Colour c);
  int BorderWidth() const { return border_width_; }
  void SetBorderWidth(int w);

 private:
  ShapeKind style_ = ShapeKind::kRectangle;
  std::optional<Colour> fill_;
  Colour border_ = kDefaultTextColour;
  int border_width_ = 1;
};

// A line from (x1, y1) to (x2, y2) in container coordinates; its bounds enclose both ends.
class Line final : public Control {
 public:
  Line(std::string name, int index) : Control(ControlKind::kLine, std::move(name), index) {}
  Point From() const { return from_; }
  Point To() const { return to_; }
  void SetEnds(Point from, Point to);
  Colour LineColour() const { return colour_; }
  void SetLineColour(Colour c);
  int Width() const { return width_; }
  void SetWidth(int w);

 private:
  Point from_, to_;
  Colour colour_ = kDefaultTextColour;
  int width_ = 1;
};

class TextBox final : public Control {
 public:
  TextBox(std::string name, int index) : Control(ControlKind::kTextBox, std::move(name), index) {}
  const std::string& Text() const { return text_; }
  // Fires Change when the text differs. Not limited by MaxLength, which applies to typing only.
  void SetText(std::string text);
  // 0: no limit.
  int MaxLength() const { return max_length_; }
  void SetMaxLength(int n);
  // 0: characters shown as typed.
  char PasswordChar() const { return password_char_; }
  void SetPasswordChar(char c);
  bool MultiLine() const { return multi_line_; }
  void SetMultiLine(bool m);
  bool ReadOnly() const { return read_only_; }
  void SetReadOnly(bool r);
  Alignment Align() const { return align_; }
  void SetAlign(Alignment a);
  const Font& GetFont() const { return font_; }
  void SetFont(Font font);
  // The caret, as a character offset; typing inserts there.
  int Caret() const { return caret_; }
  void SetCaret(int caret);
  // The selected characters (none when the length is 0): typing replaces them, Backspace deletes
  // them. A new text, by code or by the user, leaves nothing selected.
  int SelStart() const { return sel_start_; }
  int SelLength() const { return sel_length_; }
  void SetSelection(int start, int length);
  void SelectAll() { SetSelection(0, static_cast<int>(text_.size())); }

 private:
  friend class Form;
  std::string text_;
  int max_length_ = 0;
  char password_char_ = 0;
  bool multi_line_ = false;
  bool read_only_ = false;
  Alignment align_ = Alignment::kLeft;
  Font font_;
  int caret_ = 0;
  int sel_start_ = 0;
  int sel_length_ = 0;
};

class CheckBox final : public Control {
 public:
  CheckBox(std::string name, int index) : Control(ControlKind::kCheckBox, std::move(name), index) {}
  const std::string& Caption() const { return caption_; }
  void SetCaption(std::string caption);
  bool Checked() const { return checked_; }
  void SetChecked(bool checked);
  Colour BackColour() const { return back_; }
  void SetBackColour(Colour c);

 private:
  friend class Form;
  std::string caption_;
  bool checked_ = false;
  Colour back_ = kDefaultFaceColour;
};

class PushButton final : public Control {
 public:
  PushButton(std::string name, int index) : Control(ControlKind::kPushButton, std::move(name), index) {}
  const std::string& Caption() const { return caption_; }
  void SetCaption(std::string caption);
  // The Enter key anywhere on the form presses the default button; Esc presses the cancel button.
  bool IsDefault() const { return default_; }
  void SetDefault(bool d);
  bool IsCancel() const { return cancel_; }
  void SetCancel(bool c);

 private:
  std::string caption_;
  bool default_ = false;
  bool cancel_ = false;
};

// A panel that holds controls; its children's bounds are relative to it.
class Frame final : public Control {
 public:
  Frame(std::string name, int index) : Control(ControlKind::kFrame, std::move(name), index) {}
  const std::string& Caption() const { return caption_; }
  void SetCaption(std::string caption);
  Colour BackColour() const { return back_; }
  void SetBackColour(Colour c);
  bool Border() const { return border_; }
  void SetBorder(bool border);
  // A picture behind the frame's own windowless controls; empty for a plain background.
  const std::string& Picture() const { return picture_; }
  void SetPicture(std::string picture);

 private:
  std::string caption_;
  Colour back_ = kDefaultFaceColour;
  bool border_ = true;
  std::string picture_;
};

struct ListColumn {
  std::string text;
  int width = 80;
};

struct ListRow {
  std::string key;
  std::string tag;
  std::vector<std::string> texts;  // first column, then the sub-items
  bool checked = false;
};

class ListView final : public Control {
 public:
  ListView(std::string name, int index) : Control(ControlKind::kListView, std::move(name), index) {}
  const std::vector<ListColumn>& Columns() const { return columns_; }
  void SetColumns(std::vector<ListColumn> columns);
  const std::vector<ListRow>& Rows() const { return rows_; }
  void AddRow(ListRow row);
  void ClearRows();
  void SetRowChecked(std::size_t row, bool checked);
  // Every row's box at once: one change for the whole list, however long.
  void SetAllChecked(bool checked);
  // The text of one column of a row (0: the first column); a row gains the columns it lacks.
  void SetRowText(std::size_t row, std::size_t column, std::string text);
  // Index of the row with `key`, or -1.
  int FindKey(const std::string& key) const;
  bool CheckBoxes() const { return check_boxes_; }
  void SetCheckBoxes(bool on);
  // The one row the last change of rows or marks was about (a row added at the end, a row's text,
  // a row's box), or -1 when it may concern any row. A backend shows a long list afresh only for
  // -1: a mailbox of 20,000 messages is listed row by row.
  int ChangedRow() const { return changed_row_; }

 private:
  friend class Form;
  void RowChanged(int row, ControlChange change) {
    changed_row_ = row;
    Notify(change);
  }
  std::vector<ListColumn> columns_;
  std::vector<ListRow> rows_;
  bool check_boxes_ = false;
  int changed_row_ = -1;
};

// Shows an HTML page; the page text is what window logic writes and tests read. Laying it out and
// painting it is the backend's (the Win32 one keeps the laid-out page with the view's window).
class HtmlView final : public Control {
 public:
  HtmlView(std::string name, int index) : Control(ControlKind::kHtmlView, std::move(name), index) {}
  const std::string& Page() const { return page_; }
  void SetPage(std::string page);
  bool ScrollBars() const { return scroll_bars_; }
  void SetScrollBars(bool on);
  int ScrollTop() const { return scroll_top_; }
  void SetScrollTop(int pixels);
  // Scrolls to the end of the page, as a log view does after each new row.
  void ScrollToEnd() { SetScrollTop(kScrollEnd); }
  static constexpr int kScrollEnd = 1 << 30;
  // The whole page shown selected (there is no smaller selection in a view that only shows).
  bool AllSelected() const { return all_selected_; }
  void SetAllSelected(bool selected);
  // The items of the menu a right click (or the menu key) opens over the view; none: no menu.
  // A chosen item reaches the form's events as MenuCommand with its index.
  const std::vector<std::string>& MenuItems() const { return menu_items_; }
  void SetMenuItems(std::vector<std::string> items) { menu_items_ = std::move(items); }

 private:
  std::string page_;
  bool scroll_bars_ = true;
  int scroll_top_ = 0;
  bool all_selected_ = false;
  std::vector<std::string> menu_items_;
};

}  // namespace kx
