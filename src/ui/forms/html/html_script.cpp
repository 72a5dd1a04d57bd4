/*
 * Reads page scripts as text rather than running them. A single left-to-right pass skips string
 * literals and comments and reacts only to the identifiers innerHTML and scrollTo, collecting a
 * scroll position and id-to-markup assignments. RunPageScripts then applies them in script order,
 * replacing each target's children through the fragment parser and passing each scroll position to
 * the document.
 */
#include "ui/forms/html/html_script.h"

#include "ui/forms/html/html_parser.h"
#include "ui/forms/html/html_text.h"

namespace kx::html {
namespace {

bool IsIdentifierChar(char c) {
  return IsAsciiAlpha(c) || IsAsciiDigit(c) || c == '_' || c == '$';
}

int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

class ScriptReader {
 public:
  explicit ScriptReader(std::string_view script) : s_(script) {}

  ScriptEffects Read() {
    while (i_ < s_.size()) {
      const char c = s_[i_];
      // Literals are read and dropped here so words inside quotes are never taken for identifiers.
      if (c == '"' || c == '\'') {
        ReadStringLiteral();
      } else if (c == '/' && Peek(1) == '/') {
        SkipPast('\n');
      } else if (c == '/' && Peek(1) == '*') {
        // An unclosed block comment ends the scan.
        const std::size_t end = s_.find("*/", i_ + 2);
        i_ = end == std::string_view::npos ? s_.size() : end + 2;
      } else if (IsIdentifierChar(c)) {
        ReadIdentifier();
      } else {
        ++i_;
      }
    }
    return std::move(effects_);
  }

 private:
  char Peek(std::size_t ahead) const { return i_ + ahead < s_.size() ? s_[i_ + ahead] : '\0'; }

  void SkipPast(char c) {
    const std::size_t end = s_.find(c, i_);
    i_ = end == std::string_view::npos ? s_.size() : end + 1;
  }

  void SkipBlanks() {
    while (i_ < s_.size() && (IsHtmlSpace(s_[i_]) || s_[i_] == '\v')) ++i_;
  }

  bool Take(char c) {
    SkipBlanks();
    if (i_ < s_.size() && s_[i_] == c) {
      ++i_;
      return true;
    }
    return false;
  }

  std::optional<int> TakeInt() {
    SkipBlanks();
    // A sign with no digits after it yields nullopt through LeadingInt.
    const std::size_t start = i_;
    if (i_ < s_.size() && (s_[i_] == '-' || s_[i_] == '+')) ++i_;
    while (i_ < s_.size() && IsAsciiDigit(s_[i_])) ++i_;
    return LeadingInt(s_.substr(start, i_ - start));
  }

  // Reads the literal that starts at the current quote; returns its value.
  std::string ReadStringLiteral() {
    const char quote = s_[i_++];
    std::string value;
    while (i_ < s_.size()) {
      const char c = s_[i_++];
      if (c == quote) break;
      if (c != '\\') {
        value += c;
        continue;
      }
      // A backslash at the very end stops the literal; an unterminated literal runs to the end of
      // the script.
      if (i_ >= s_.size()) break;
      const char e = s_[i_++];
      switch (e) {
        case 'n': value += '\n'; break;
        case 'r': value += '\r'; break;
        case 't': value += '\t'; break;
        case 'b': value += '\b'; break;
        case 'f': value += '\f'; break;
        case 'v': value += '\v'; break;
        case '0': value += '\0'; break;
        case '\r':  // a line continuation
          if (i_ < s_.size() && s_[i_] == '\n') ++i_;
          break;
        case '\n': break;
        case 'x': value += ReadHexEscape(2, e); break;
        case 'u': value += ReadHexEscape(4, e); break;
        default: value += e;  // \" \' \\ and any other character stand for themselves
      }
    }
    return value;
  }

  char ReadHexEscape(std::size_t digits, char letter) {
    if (i_ + digits > s_.size()) return letter;
    int code = 0;
    for (std::size_t k = 0; k < digits; ++k) {
      const int digit = HexValue(s_[i_ + k]);
      if (digit < 0) return letter;
      code = code * 16 + digit;
    }
    i_ += digits;
    return code <= 255 ? static_cast<char>(static_cast<unsigned char>(code)) : '?';
  }

  void ReadIdentifier() {
    const std::size_t start = i_;
    while (i_ < s_.size() && IsIdentifierChar(s_[i_])) ++i_;
    const std::string_view name = s_.substr(start, i_ - start);
    if (name == "innerHTML") {
      ReadInnerHtmlAssignment(start);
    } else if (name == "scrollTo") {
      ReadScrollTo();
    }
  }

  void ReadScrollTo() {
    // Only the second argument is kept: "scrollTo(0, 1200)" sets 1200; on any other shape the scan
    // resumes right after the name. A later scrollTo in the same script replaces an earlier one.
    const std::size_t resume = i_;
    if (Take('(') && TakeInt() && Take(',')) {
      const auto y = TakeInt();
      if (y && Take(')')) {
        effects_.scroll_y = *y;
        return;
      }
    }
    i_ = resume;
  }

  void ReadInnerHtmlAssignment(std::size_t name_start) {
    const std::size_t resume = i_;
    std::string target = TargetBefore(name_start);
    SkipBlanks();
    // A comparison ("==") or a target that can't be named is not an assignment.
    if (target.empty() || i_ >= s_.size() || s_[i_] != '=' || Peek(1) == '=') {
      i_ = resume;
      return;
    }
    ++i_;
    SkipBlanks();
    // Only a string literal right after '=' counts; for x.innerHTML = "<b>" + y just "<b>" is
    // taken.
    if (i_ >= s_.size() || (s_[i_] != '"' && s_[i_] != '\'')) {
      i_ = resume;
      return;
    }
    std::string markup = ReadStringLiteral();
    effects_.assignments.push_back({std::move(target), std::move(markup)});
  }

  // The id named before ".innerHTML": "flttgt", "document.all.flttgt" or
  // "document.getElementById("flttgt")". Looks back a bounded distance only.
  std::string TargetBefore(std::size_t name_start) const {
    constexpr std::size_t kLookBack = 256;
    const std::size_t floor = name_start > kLookBack ? name_start - kLookBack : 0;
    std::size_t j = name_start;
    auto blank_before = [&] { return j > floor && IsHtmlSpace(s_[j - 1]); };
    while (blank_before()) --j;
    // Walks back from the name over blanks to the '.'; then takes either a quoted argument inside
    // (...) or [...], as in getElementById("t") or all["t"], or the identifier before the dot, as
    // in document.all.t, which gives "t".
    if (j <= floor || s_[j - 1] != '.') return {};
    --j;
    while (blank_before()) --j;
    if (j <= floor) return {};
    if (s_[j - 1] == ')' || s_[j - 1] == ']') {
      const char open = s_[j - 1] == ')' ? '(' : '[';
      const std::size_t close = j - 1;
      std::size_t k = close;
      while (k > floor && s_[k - 1] != open) --k;
      if (k <= floor) return {};
      std::string_view inside = Trim(s_.substr(k, close - k));
      if (inside.size() < 2 || (inside.front() != '"' && inside.front() != '\'') || inside.back() != inside.front()) {
        return {};
      }
      return std::string(inside.substr(1, inside.size() - 2));
    }
    const std::size_t end = j;
    while (j > floor && IsIdentifierChar(s_[j - 1])) --j;
    return std::string(s_.substr(j, end - j));
  }

  std::string_view s_;
  std::size_t i_ = 0;
  ScriptEffects effects_;
};

}  // namespace

ScriptEffects ReadScript(std::string_view script) {
  return ScriptReader(script).Read();
}

void RunPageScripts(Document& document) {
  // The scripts are copied out first: filling an element adds to the document.
  const std::vector<std::string> scripts = document.scripts();
  // Each assignment looks its target up among all nodes; a page has a handful, and a hostile one
  // must not turn that into quadratic work.
  constexpr std::size_t kMaxAssignments = 64;
  std::size_t applied = 0;
  for (const std::string& script : scripts) {
    ScriptEffects effects = ReadScript(script);
    for (const auto& assignment : effects.assignments) {
      // The count runs across all scripts, so once 64 are applied every later assignment is
      // skipped, while scroll requests still apply.
      if (++applied > kMaxAssignments) break;
      const int target = document.FindById(assignment.target_id);
      // An unknown id is ignored; the fragment's own scripts are not collected, so they never run.
      if (target != kNoNode) ParseFragmentInto(document, target, assignment.markup);
    }
    if (effects.scroll_y) document.SetScrollRequest(*effects.scroll_y);
  }
}

}  // namespace kx::html
