/*
 * Builds row fragments by joining fixed markup with words. Each message builder puts its words
 * between kMessageStart and kMessageEnd, which close the time cell that kTimedRowStart opened and
 * then open and close the bold message cell. A progress row keeps the bar's placeholder until
 * FillProgress swaps in the text from PercentText.
 */
#include "log/log_rows.h"

#include <cmath>
#include <cstdio>

namespace kx {

const std::string_view kSpacerRow = "<TD colspan=2 nowrap>&nbsp;</TD>";
const std::string_view kTimedRowStart = "<TD nowrap><font size=1>";

const std::string_view kProgressBar =
    "<BR><table border=0 width=100% height=5 bgcolor='#C0C0C0'><tr><td><table border=0 cellspacing=0 "
    "cellpadding=0 height=5 width=---%><tr><td height=5 bgcolor='green'><span style='font-size:6pt'>&nbsp;</span>"
    "</td></tr></table></td></tr></table>";
const std::string_view kProgressPlaceholder = "---%";

namespace {

constexpr std::string_view kMessageStart = "&nbsp;</font></TD><TD><font size=1><b>";
constexpr std::string_view kMessageEnd = "&nbsp;</b></font></td>";

// The sizes are summed first so the result is built in one allocation.
std::string Join(std::initializer_list<std::string_view> parts) {
  std::size_t size = 0;
  for (const auto part : parts) size += part.size();
  std::string text;
  text.reserve(size);
  for (const auto part : parts) text += part;
  return text;
}

}  // namespace

std::string EscapeHtml(std::string_view text) {
  std::string escaped;
  // The reserve is only a lower bound: each escaped character grows by up to five bytes.
  escaped.reserve(text.size());
  for (const char c : text) {
    switch (c) {
      case '&': escaped += "&amp;"; break;
      case '<': escaped += "&lt;"; break;
      case '>': escaped += "&gt;"; break;
      case '"': escaped += "&quot;"; break;
      case '\'': escaped += "&#39;"; break;
      default: escaped += c;
    }
  }
  return escaped;
}

std::string NameMarkup(std::string_view name) {
  return Join({"<font color='purple'>", EscapeHtml(name), "</font>"});
}

std::string PlainMessage(std::string_view words) {
  return Join({kMessageStart, words, kMessageEnd});
}

std::string SuccessMessage(std::string_view words) {
  return Join({kMessageStart, words, " - <font color='green'>Success</font>", kMessageEnd});
}

std::string FailureMessage(std::string_view words) {
  return Join({kMessageStart, words, " - <font color='red'>Failed</font>", kMessageEnd});
}

std::string ProgressMessage(std::string_view words) {
  return Join({kMessageStart, words, kProgressBar, kMessageEnd});
}

// Copies the text between placeholders and inserts the percentage at each one, so "a---%b" with
// "40%" gives "a40%b". The search resumes in the source after the placeholder, so the inserted
// text is never scanned again.
std::string FillProgress(std::string_view row_text, std::string_view percent_text) {
  std::string filled;
  filled.reserve(row_text.size() + percent_text.size());
  std::size_t from = 0;
  for (;;) {
    const std::size_t at = row_text.find(kProgressPlaceholder, from);
    if (at == std::string_view::npos) break;
    filled.append(row_text, from, at - from);
    filled += percent_text;
    from = at + kProgressPlaceholder.size();
  }
  filled.append(row_text, from);
  return filled;
}

std::string PercentText(double percent) {
  // NaN and infinities become "0%".
  if (!std::isfinite(percent)) percent = 0;
  char text[40];
  // The buffer holds the longest %.15g form, such as "-1.23456789012345e+308", plus "%" and the
  // terminator.
  std::snprintf(text, sizeof text, "%.15g%%", percent);
  return text;
}

}  // namespace kx
