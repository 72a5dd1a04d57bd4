/*
 * Connects a LogView's HtmlView to its ActivityLog. The constructor installs the two menu labels;
 * the owning window passes in key presses and menu choices, which are checked against this view
 * and sent to CopyLog or SaveLogAs. Failures are reported to the user in error boxes.
 */
#include "ui/chrome/log_view.h"

#include <algorithm>
#include <cctype>

#include "startup/start_sequence.h"
#include "ui/forms/form_events.h"
#include "ui/forms/keys.h"

namespace kx {
namespace {

// These are menu positions, in the order the constructor passes the labels to SetMenuItems: copy
// is item 0 and save is item 1, so reordering only one of the two lists swaps the commands.
enum MenuItem { kCopyItem, kSaveItem };

const std::vector<FileType>& SaveTypes() {
  static const std::vector<FileType> types = {
      {"Web page (*.htm)", "*.htm;*.html", "htm"},
      {"Text file (*.txt)", "*.txt", "txt"},
  };
  return types;
}

// Only `text` is lowered, so `end` must already be lower case; ".TXT" passed as `end` would never
// match.
bool EndsWithNoCase(std::string_view text, std::string_view end) {
  if (text.size() < end.size()) return false;
  return std::equal(end.begin(), end.end(), text.end() - static_cast<std::ptrdiff_t>(end.size()),
                    [](char wanted, char c) { return wanted == std::tolower(static_cast<unsigned char>(c)); });
}

}  // namespace

LogView::LogView(WindowContext& context, HtmlView& view, std::string_view head, std::string file_name)
    : context_(context),
      view_(view),
      log_(*this, head, context.clock, context.time_format),
      file_name_(std::move(file_name)) {
  view_.SetMenuItems({kCopyLogItem, kSaveLogItem});
}

void LogView::ShowPage(const std::string& page) {
  view_.SetAllSelected(false);
  view_.SetPage(page);
}

bool LogView::CopyLog() {
  if (context_.clipboard.WriteText(log_.PlainText())) return true;
  context_.app.Boxes().Show("Unable to copy the log: the clipboard is in use by another program.", kApplicationTitle,
                            kMbOk | kMbIconError | kMbSetForeground);
  return false;
}

void LogView::SaveLogAs() {
  // The proposed name ends in ".htm", so the page form is what the user gets unless they choose a
  // text name.
  const auto choice = context_.file_dialogs.AskSavePath({"Save log as", file_name_ + ".htm", SaveTypes()});
  if (!choice) return;
  // The name decides the form: a text file gets plain text, anything else the page as shown.
  const bool as_text = EndsWithNoCase(choice->path, ".txt");
  if (context_.files.WriteAll(choice->path, as_text ? log_.PlainText() : log_.PageText())) return;
  context_.app.Boxes().Show("Unable to save the log to " + choice->path + ".", kApplicationTitle,
                            kMbOk | kMbIconError | kMbSetForeground);
}

bool LogView::KeyDown(const Control& control, int key, int shift) {
  // Ctrl must be held and Alt must not be; Shift is not masked, so Ctrl+Shift+C also copies.
  if (&control != &view_ || (shift & (kCtrlKey | kAltKey)) != kCtrlKey) return false;
  if (key == 'A') {
    view_.SetAllSelected(true);
    return true;
  }
  if (key == 'C' || key == kKeyInsert) {
    CopyLog();
    return true;
  }
  return false;
}

bool LogView::MenuCommand(const Control& control, int item) {
  if (&control != &view_) return false;
  switch (item) {
    case kCopyItem: CopyLog(); return true;
    case kSaveItem: SaveLogAs(); return true;
    default: return false;
  }
}

}  // namespace kx
