#pragma once
// Splits page text into text, start tags and end tags. Comments, doctypes and processing
// instructions are skipped. Every step consumes input, so malformed text can never loop.

#include <string_view>
#include <vector>

namespace kx::html {

struct RawAttribute {
  std::string_view name;
  std::string_view value;  // undecoded; empty for a bare attribute such as "nowrap"
};

struct Token {
  enum class Kind { kText, kStartTag, kEndTag };
  Kind kind = Kind::kText;
  std::string_view text;  // kText: undecoded text
  std::string_view name;  // tags: the name as written
  std::vector<RawAttribute> attributes;
};

class Tokenizer {
 public:
  explicit Tokenizer(std::string_view page) : page_(page) {}

  // The next token; false at the end of the page. The token's views point into the page.
  bool Next(Token& token);
  // The raw content of a script, style or title element that has just started: everything up to
  // its end tag, which is consumed too (or up to the end of the page when there is none).
  std::string_view RawTextUntilEndTag(std::string_view tag_name);

 private:
  bool ReadTag(Token& token);
  void ReadAttributes(Token& token);
  void SkipPast(char c);

  std::string_view page_;
  std::size_t pos_ = 0;
};

}  // namespace kx::html
