/*
 * Turns one row fragment into one plain line in a single pass. The pass splits the fragment into
 * top-level cells at each "td", reads the rows of an inner table as "heading: row, row", turns
 * known entities into characters and reads a progress bar as its percentage. Each cell's blanks
 * are then collapsed, and the non-empty cells are joined with tabs, so the spacer row gives an
 * empty line.
 */
#include "log/log_text.h"

#include <cctype>
#include <cstdlib>
#include <vector>

#include "log/log_rows.h"

namespace kx {
namespace {

bool StartsWithNoCase(std::string_view text, std::size_t at, std::string_view prefix) {
  if (text.size() - at < prefix.size()) return false;
  for (std::size_t i = 0; i < prefix.size(); ++i) {
    // Only the text is lowered, so every prefix passed in must already be lower case.
    if (std::tolower(static_cast<unsigned char>(text[at + i])) != prefix[i]) return false;
  }
  return true;
}

// The tag's name in lower case, with its "/" when it closes ("td", "/table").
std::string TagName(std::string_view tag) {
  // Index 1 skips the "<". The name stops at the first character that is not a letter or digit, so
  // "<TD nowrap>" gives "td".
  std::size_t i = 1;
  std::string name;
  if (i < tag.size() && tag[i] == '/') name += tag[i++];
  while (i < tag.size() && std::isalnum(static_cast<unsigned char>(tag[i]))) {
    name += static_cast<char>(std::tolower(static_cast<unsigned char>(tag[i++])));
  }
  return name;
}

// The character an entity stands for, and the entity's length; 0 length when it is none we know.
std::pair<std::string, std::size_t> Entity(std::string_view text, std::size_t at) {
  static constexpr std::pair<std::string_view, std::string_view> kNamed[] = {
      {"&nbsp;", " "}, {"&amp;", "&"}, {"&lt;", "<"}, {"&gt;", ">"}, {"&quot;", "\""}, {"&apos;", "'"}};
  for (const auto& [entity, character] : kNamed) {
    if (StartsWithNoCase(text, at, entity)) return {std::string(character), entity.size()};
  }
  if (text.substr(at, 2) == "&#") {
    // Takes at most four digits and needs a ";" right after them. A code from 1 to 255 becomes one
    // char, so "&#39;" gives "'" with length 5. Anything else is not an entity.
    std::size_t end = at + 2;
    while (end < text.size() && end - at < 6 && std::isdigit(static_cast<unsigned char>(text[end]))) ++end;
    if (end > at + 2 && end < text.size() && text[end] == ';') {
      const int code = std::atoi(std::string(text.substr(at + 2, end - at - 2)).c_str());
      if (code > 0 && code < 256) return {std::string(1, static_cast<char>(code)), end + 1 - at};
    }
  }
  return {{}, 0};
}

// Runs of blanks as one blank, none at either end.
std::string Collapsed(std::string_view text) {
  std::string out;
  bool blank = false;
  for (const char c : text) {
    if (c == ' ' || c == '\t' || c == '\r' || c == '\n') {
      // A blank is only remembered after some text, and it is written only before the next
      // character, so blanks at either end are dropped.
      blank = !out.empty();
      continue;
    }
    if (blank) out += ' ';
    blank = false;
    out += c;
  }
  return out;
}

}  // namespace

std::string PlainTextOfRow(std::string_view fragment) {
  // The bar is this log's own fragment: its text around the percentage is known exactly.
  const std::size_t placeholder = kProgressBar.find(kProgressPlaceholder);
  const std::string_view bar_head = kProgressBar.substr(0, placeholder);
  const std::string_view bar_tail = kProgressBar.substr(placeholder + kProgressPlaceholder.size());

  // Starts with one cell so that text before the first "td" still has a place.
  std::vector<std::string> cells(1);
  int depth = 0;                // tables inside the row's cells
  std::vector<int> inner_rows;  // rows seen so far in each of them
  for (std::size_t at = 0; at < fragment.size();) {
    // The bar is matched before any tag handling, so its own tables never count as inner tables.
    // With "40%" filled in, the cell gains " 40%". If the tail is not found, the bar is read as
    // ordinary markup.
    if (fragment.compare(at, bar_head.size(), bar_head) == 0) {
      const std::size_t tail = fragment.find(bar_tail, at + bar_head.size());
      if (tail != std::string_view::npos) {
        cells.back() += ' ';
        cells.back() += fragment.substr(at + bar_head.size(), tail - at - bar_head.size());
        at = tail + bar_tail.size();
        continue;
      }
    }
    const char c = fragment[at];
    if (c == '<') {
      const std::size_t close = fragment.find('>', at);
      // A "<" with no ">" after it ends the walk, and the rest of the fragment is dropped.
      if (close == std::string_view::npos) break;
      const std::string name = TagName(fragment.substr(at, close - at));
      at = close + 1;
      if (name == "br") {
        cells.back() += ' ';
      } else if (name == "table") {
        ++depth;
        inner_rows.push_back(0);
      } else if (name == "/table" && depth > 0) {
        --depth;
        inner_rows.pop_back();
      } else if (name == "tr" && depth > 0) {
        const int row = inner_rows.back()++;
        // The first inner row is the heading. The second row gets ": " and each later one ", ", so
        // rows A, B and C read "A: B, C".
        if (row > 0) cells.back() += row == 1 ? ": " : ", ";
      } else if (name == "td" && depth == 0) {
        // A new cell starts only when the current one has text. In a timed row the opening "TD"
        // adds nothing, and the "TD" after the time starts the message cell.
        if (!Collapsed(cells.back()).empty()) cells.emplace_back();
      }
      continue;
    }
    if (c == '&') {
      const auto [character, length] = Entity(fragment, at);
      if (length > 0) {
        cells.back() += character;
        at += length;
        continue;
      }
    }
    // An "&" that is not a known entity is kept as it is.
    cells.back() += c;
    ++at;
  }
  std::string line;
  for (const std::string& cell : cells) {
    const std::string text = Collapsed(cell);
    if (text.empty()) continue;
    if (!line.empty()) line += '\t';
    line += text;
  }
  return line;
}

}  // namespace kx
