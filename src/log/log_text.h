#pragma once
// A log as plain text, for the clipboard and for a saved text file: what a customer reads out to
// the help desk. One line per row: the time, a tab, then the words with their verdict; the
// spacer is an empty line, so actions stay apart. Markup goes, entities become their characters,
// a line break inside the message cell becomes a blank, a table inside the message reads as
// "heading: row, row", and a progress bar reads as its percentage.

#include <string>
#include <string_view>

namespace kx {

std::string PlainTextOfRow(std::string_view fragment);

}  // namespace kx
