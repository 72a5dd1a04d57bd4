#pragma once
// The pieces a log row is made of. A row fragment is the inside of one table row of the page: a
// time cell and a message cell, or the spacer across both. The words of each row belong to the
// action that writes it; these are the shapes they come in.
//
// Words are markup ("<BR>" breaks the message cell, names are coloured), so any text that comes
// from outside the program (a host name, an interface name, a server's reply) must go through
// EscapeHtml or NameMarkup before it becomes part of the words: otherwise a reply holding "<" or
// "&" could change the page.

#include <string>
#include <string_view>

namespace kx {

// An empty line across both columns.
extern const std::string_view kSpacerRow;
// Opens the time cell of a timed row; the time text follows, then the message.
extern const std::string_view kTimedRowStart;

// The grey strip with a green bar; "---%" stands for the bar's width.
extern const std::string_view kProgressBar;
extern const std::string_view kProgressPlaceholder;

// "&", "<", ">" and both quotes as entities; any other text comes back unchanged.
std::string EscapeHtml(std::string_view text);

// A host name, server address or configured name, set off in purple (escaped).
std::string NameMarkup(std::string_view name);

// Message fragments: they close the time cell and supply the message cell.
std::string PlainMessage(std::string_view words);
std::string SuccessMessage(std::string_view words);  // words, then a green "Success"
std::string FailureMessage(std::string_view words);  // words, then a red "Failed"

// A plain message whose words end with the progress bar, placeholder still in place.
std::string ProgressMessage(std::string_view words);

// The row text with every "---%" replaced by the percentage text (for example "40%").
std::string FillProgress(std::string_view row_text, std::string_view percent_text);

// A percentage as the bar's width: up to 15 significant digits and no trailing zeros, then "%"
// (100 / 3 gives "33.3333333333333%", 100 gives "100%").
std::string PercentText(double percent);

}  // namespace kx
