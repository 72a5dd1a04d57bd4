#pragma once
// An activity log shown in a window's HTML view, and what the help desk asks of it: the customer
// copies the whole log as plain text (Ctrl+C, or "Copy log" in the view's menu) and pastes it into
// a mail, or saves it ("Save log as..."): as the page shown, or as plain text for a ".txt" name.
// Ctrl+A shows the whole log selected, as a page would. Every log view of the program is one of
// these; its window hands it the view's keys and menu choices.

#include <string>
#include <string_view>

#include "log/activity_log.h"
#include "log/page_view.h"
#include "ui/chrome/window_context.h"
#include "ui/forms/controls.h"

namespace kx {

inline constexpr char kCopyLogItem[] = "Copy log";
inline constexpr char kSaveLogItem[] = "Save log as...";

class LogView final : public PageView {
 public:
  // `file_name` is the name the save dialog proposes, without its extension.
  LogView(WindowContext& context, HtmlView& view, std::string_view head, std::string file_name);
  LogView(const LogView&) = delete;
  LogView& operator=(const LogView&) = delete;

  ActivityLog& Log() { return log_; }
  HtmlView& View() { return view_; }

  // The page replaces the one shown; a new page is not selected.
  void ShowPage(const std::string& page) override;

  // The whole log as plain text on the clipboard. A clipboard that cannot be had is reported in a
  // box, and the answer is false.
  bool CopyLog();
  // Asks where, then writes the log there; a file that cannot be written is reported in a box.
  void SaveLogAs();

  // A key pressed in the view: Ctrl+A selects the log, Ctrl+C copies it. True when the key was
  // one of them (the window then eats it).
  bool KeyDown(const Control& control, int key, int shift);
  // An item of the view's menu was chosen. True when it was this view's.
  bool MenuCommand(const Control& control, int item);

 private:
  WindowContext& context_;
  HtmlView& view_;
  ActivityLog log_;
  std::string file_name_;
};

}  // namespace kx
