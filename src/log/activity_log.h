#pragma once
// One activity log of a tool window: an ordered list of row fragments, rendered as a whole page
// into the window's HTML view. Adding rows never renders; the action renders after each step.

#include <string>
#include <string_view>
#include <vector>

#include "log/page_view.h"
#include "platform/clock.h"
#include "platform/time_format.h"

namespace kx {

class ActivityLog {
 public:
  // The head is fixed for the log's life (see log_page.h); the view, clock and time format must
  // outlive the log.
  ActivityLog(PageView& view, std::string_view head, const Clock& clock, const TimeFormat& time_format);

  void AddSpacer();
  // Builds the time text now and appends it with the message fragment.
  void AddTimedRow(std::string_view message);
  // Fails, changing nothing, when the key is already present in this log.
  bool AddKeyedRow(std::string_view fragment, std::string_view key);
  // Fails, changing nothing, when no row has the key.
  bool RemoveRow(std::string_view key);
  // Removes the row with the key if there is one and appends the fragment under it: a keyed row
  // moves to the end each time it is written.
  void ReplaceKeyedRow(std::string_view fragment, std::string_view key);

  // The whole fragment of a timed row, its time taken now ("<TD nowrap><font size=1>" + time +
  // message); what a keyed row that is rewritten later is built from.
  std::string TimedRow(std::string_view message) const;

  // Rebuilds the page and shows it.
  void Render();
  // The page as Render would build it now.
  std::string PageText() const;
  // The rows as plain text, one line each (see log_text.h), every line ended by CR LF.
  std::string PlainText() const;

  // A window that unloads gives its rows back; when it is loaded again its log starts empty.
  void ReleaseRows();

  std::size_t RowCount() const { return rows_.size(); }

 private:
  struct Row {
    std::string text;
    std::string key;  // empty: the row can never be removed
  };
  std::vector<Row>::iterator FindKey(std::string_view key);

  PageView& view_;
  std::string head_;
  const Clock& clock_;
  const TimeFormat& time_format_;
  std::vector<Row> rows_;
  std::size_t rows_size_ = 0;  // total fragment length, so a page is built in one allocation
};

}  // namespace kx
