/*
 * Holds the log as a vector of rows, each an HTML fragment with an optional key, plus rows_size_,
 * the running total of the fragments' lengths. Every add and remove keeps that total in step, so
 * PageText can reserve the whole page at once. The page is the head, each row wrapped in TR tags,
 * then kPageTail. Render rebuilds the page and hands it to the view.
 */
#include "log/activity_log.h"

#include "log/log_page.h"
#include "log/log_rows.h"
#include "log/log_text.h"

namespace kx {
namespace {

constexpr std::string_view kRowStart = "<TR>";
constexpr std::string_view kRowEnd = "</TR>";

}  // namespace

ActivityLog::ActivityLog(PageView& view, std::string_view head, const Clock& clock, const TimeFormat& time_format)
    : view_(view), head_(head), clock_(clock), time_format_(time_format) {}

void ActivityLog::AddSpacer() {
  rows_.push_back({std::string(kSpacerRow), {}});
  // rows_size_ must change with every change to rows_, or PageText reserves the wrong size.
  rows_size_ += kSpacerRow.size();
}

std::string ActivityLog::TimedRow(std::string_view message) const {
  // The regional format is the user's to set: its separators and AM/PM designators are free text.
  const std::string time = EscapeHtml(time_format_.Format(clock_.Now()));
  std::string row;
  row.reserve(kTimedRowStart.size() + time.size() + message.size());
  row += kTimedRowStart;
  row += time;
  row += message;
  return row;
}

void ActivityLog::AddTimedRow(std::string_view message) {
  std::string row = TimedRow(message);
  rows_size_ += row.size();
  rows_.push_back({std::move(row), {}});
}

std::vector<ActivityLog::Row>::iterator ActivityLog::FindKey(std::string_view key) {
  // Keyed rows are rewritten at the end of the log, so the search starts there.
  for (auto it = rows_.end(); it != rows_.begin();) {
    --it;
    // An empty key never matches, so unkeyed rows are skipped.
    if (!it->key.empty() && it->key == key) return it;
  }
  return rows_.end();
}

bool ActivityLog::AddKeyedRow(std::string_view fragment, std::string_view key) {
  // Empty and already-present keys are refused, so each key appears at most once.
  if (key.empty() || FindKey(key) != rows_.end()) return false;
  rows_.push_back({std::string(fragment), std::string(key)});
  rows_size_ += fragment.size();
  return true;
}

bool ActivityLog::RemoveRow(std::string_view key) {
  const auto it = FindKey(key);
  if (it == rows_.end()) return false;
  rows_size_ -= it->text.size();
  rows_.erase(it);
  return true;
}

void ActivityLog::ReplaceKeyedRow(std::string_view fragment, std::string_view key) {
  // For an existing key, the old row is removed and the new one appended, so the replaced row
  // moves to the end. An empty key adds nothing.
  if (!AddKeyedRow(fragment, key)) {
    RemoveRow(key);
    AddKeyedRow(fragment, key);
  }
}

std::string ActivityLog::PageText() const {
  std::string page;
  // Each row costs its text plus 9 bytes of TR tags.
  page.reserve(head_.size() + rows_size_ + rows_.size() * (kRowStart.size() + kRowEnd.size()) + kPageTail.size());
  page += head_;
  for (const Row& row : rows_) {
    page += kRowStart;
    page += row.text;
    page += kRowEnd;
  }
  page += kPageTail;
  return page;
}

std::string ActivityLog::PlainText() const {
  std::string text;
  for (const Row& row : rows_) {
    text += PlainTextOfRow(row.text);
    // Every row ends with CRLF, the last one included.
    text += "\r\n";
  }
  return text;
}

void ActivityLog::ReleaseRows() {
  rows_.clear();
  // The capacity is asked back as well, not just the rows.
  rows_.shrink_to_fit();
  rows_size_ = 0;
}

void ActivityLog::Render() {
  // The whole page is rebuilt on every call.
  view_.ShowPage(PageText());
}

}  // namespace kx
