/*
 * Splits page text into text runs and start and end tags. Next loops until it yields a token,
 * since ReadTag consumes comments, doctype-like and processing instructions, and nameless tags
 * without producing one. After a start tag such as script, the parser takes the element's content
 * with RawTextUntilEndTag, so no markup inside it is tokenized. Unterminated constructs run to the
 * end of the page instead of failing.
 */
#include "ui/forms/html/html_tokenizer.h"

#include <cstring>

#include "ui/forms/html/html_text.h"

namespace kx::html {
namespace {

bool IsNameChar(char c) {
  return IsAsciiAlpha(c) || IsAsciiDigit(c) || c == '-' || c == ':' || c == '_';
}

// Where a "<" starts markup rather than standing as a character of the text.
bool StartsMarkup(std::string_view page, std::size_t at) {
  // A '<' followed by a letter, '/', '!' or '?' opens markup; "a < b" and a '<' at the very end
  // stay text.
  if (at + 1 >= page.size()) return false;
  const char next = page[at + 1];
  return IsAsciiAlpha(next) || next == '/' || next == '!' || next == '?';
}

}  // namespace

void Tokenizer::SkipPast(char c) {
  const void* found = std::memchr(page_.data() + pos_, c, page_.size() - pos_);
  pos_ = found ? static_cast<std::size_t>(static_cast<const char*>(found) - page_.data()) + 1 : page_.size();
}

bool Tokenizer::Next(Token& token) {
  while (pos_ < page_.size()) {
    if (page_[pos_] != '<' || !StartsMarkup(page_, pos_)) {
      const std::size_t start = pos_;
      // The run starts one past pos_, since that character is either not '<' or a '<' that opens
      // nothing; the search also continues past each such '<', so "1<2" stays one text token.
      std::size_t at = pos_ + 1;
      for (;;) {
        const void* found = std::memchr(page_.data() + at, '<', page_.size() - at);
        if (!found) {
          at = page_.size();
          break;
        }
        at = static_cast<std::size_t>(static_cast<const char*>(found) - page_.data());
        if (StartsMarkup(page_, at)) break;
        ++at;
      }
      pos_ = at;
      token.kind = Token::Kind::kText;
      token.text = page_.substr(start, at - start);
      token.name = {};
      token.attributes.clear();
      return true;
    }
    if (ReadTag(token)) return true;
  }
  return false;
}

bool Tokenizer::ReadTag(Token& token) {
  const char kind = page_[pos_ + 1];
  if (kind == '!') {
    // An unterminated comment swallows the rest of the page.
    if (page_.compare(pos_, 4, "<!--") == 0) {
      const std::size_t end = page_.find("-->", pos_ + 4);
      pos_ = end == std::string_view::npos ? page_.size() : end + 3;
    } else {
      SkipPast('>');
    }
    return false;
  }
  if (kind == '?') {
    SkipPast('>');
    return false;
  }
  const bool end_tag = kind == '/';
  std::size_t i = pos_ + (end_tag ? 2 : 1);
  const std::size_t name_start = i;
  while (i < page_.size() && IsNameChar(page_[i])) ++i;
  if (i == name_start) {  // "</>" or "</ x>": nothing to act on
    SkipPast('>');
    return false;
  }
  token.kind = end_tag ? Token::Kind::kEndTag : Token::Kind::kStartTag;
  token.name = page_.substr(name_start, i - name_start);
  token.text = {};
  token.attributes.clear();
  pos_ = i;
  ReadAttributes(token);
  // An end tag's attributes are read only to move past its '>', then dropped.
  if (end_tag) token.attributes.clear();
  return true;
}

void Tokenizer::ReadAttributes(Token& token) {
  // Ends after the '>'; a tag with no '>' consumes the rest of the page.
  while (pos_ < page_.size()) {
    const char c = page_[pos_];
    if (c == '>') {
      ++pos_;
      return;
    }
    // Slashes, as in "<br/>", are skipped like blanks.
    if (IsHtmlSpace(c) || c == '/') {
      ++pos_;
      continue;
    }
    // An attribute name: at least one character, so the loop always moves on.
    const std::size_t name_start = pos_++;
    while (pos_ < page_.size() && !IsHtmlSpace(page_[pos_]) && page_[pos_] != '=' && page_[pos_] != '>' &&
           page_[pos_] != '/') {
      ++pos_;
    }
    RawAttribute attribute{page_.substr(name_start, pos_ - name_start), {}};
    std::size_t after_name = pos_;
    while (after_name < page_.size() && IsHtmlSpace(page_[after_name])) ++after_name;
    // Without '=' the attribute keeps an empty value, as nowrap does; blanks around '=' are
    // allowed.
    if (after_name < page_.size() && page_[after_name] == '=') {
      pos_ = after_name + 1;
      while (pos_ < page_.size() && IsHtmlSpace(page_[pos_])) ++pos_;
      if (pos_ < page_.size() && (page_[pos_] == '"' || page_[pos_] == '\'')) {
        const char quote = page_[pos_++];
        const std::size_t value_start = pos_;
        const void* found = std::memchr(page_.data() + pos_, quote, page_.size() - pos_);
        const std::size_t end =
            found ? static_cast<std::size_t>(static_cast<const char*>(found) - page_.data()) : page_.size();
        attribute.value = page_.substr(value_start, end - value_start);
        pos_ = found ? end + 1 : end;
      } else {
        // An unquoted value runs to a blank or '>', so quotes and slashes inside it are kept.
        const std::size_t value_start = pos_;
        while (pos_ < page_.size() && !IsHtmlSpace(page_[pos_]) && page_[pos_] != '>') ++pos_;
        attribute.value = page_.substr(value_start, pos_ - value_start);
      }
    }
    token.attributes.push_back(attribute);
  }
}

std::string_view Tokenizer::RawTextUntilEndTag(std::string_view tag_name) {
  const std::size_t start = pos_;
  std::size_t at = pos_;
  while (at < page_.size()) {
    const void* found = std::memchr(page_.data() + at, '<', page_.size() - at);
    if (!found) break;
    at = static_cast<std::size_t>(static_cast<const char*>(found) - page_.data());
    const std::size_t name_at = at + 2;
    // The end tag matches without case and only when no name character follows, so "</scriptx>"
    // does not end a script; without a match the content runs to the end of the page.
    if (at + 1 < page_.size() && page_[at + 1] == '/' && name_at + tag_name.size() <= page_.size() &&
        EqualsIgnoreCase(page_.substr(name_at, tag_name.size()), tag_name) &&
        (name_at + tag_name.size() == page_.size() || !IsNameChar(page_[name_at + tag_name.size()]))) {
      const std::string_view raw = page_.substr(start, at - start);
      pos_ = name_at + tag_name.size();
      SkipPast('>');
      return raw;
    }
    ++at;
  }
  pos_ = page_.size();
  return page_.substr(start);
}

}  // namespace kx::html
