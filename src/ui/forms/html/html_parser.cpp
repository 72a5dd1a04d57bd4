/*
 * Builds the document tree from tokens with a stack of open elements. The bottom of the stack is
 * the root, or the fragment's target element, and the top receives text and new children. Tag and
 * attribute names are matched through fixed tables after being packed into NameKey integers, and
 * unknown ones are dropped. Start tags open elements, rows and cells cut the stack back to the
 * nearest table, and end tags pop to their match without crossing table or cell boundaries, while
 * misnested formatting end tags reopen or restructure. Stack depth is capped, so deeper markup is
 * flattened into its outer element.
 */
#include "ui/forms/html/html_parser.h"

#include <algorithm>
#include <string>
#include <vector>

#include "ui/forms/html/html_entities.h"
#include "ui/forms/html/html_text.h"
#include "ui/forms/html/html_tokenizer.h"

namespace kx::html {
namespace {

// Deeper nesting than this is flattened: it bounds the recursion of layout and the work done
// for a hostile page, and no real page comes near it.
constexpr std::size_t kMaxOpenElements = 64;
// How many formatting elements a stray end tag may reopen (as a browser limits it).
constexpr std::size_t kMaxReopened = 8;

// Tag and attribute names are looked up for every tag of a page, so a name is packed, lower-cased,
// into two integers once and compared as such.
struct NameKey {
  std::uint64_t low = 0;
  std::uint64_t high = 0;
  friend constexpr bool operator==(const NameKey&, const NameKey&) = default;
};

constexpr std::size_t kLongestName = 16;

// An all-zero key for a name too long to be one of ours.
constexpr NameKey KeyOf(std::string_view name) {
  // Byte i of the lower-cased name goes into low at bit 8*i for i below 8 and into high otherwise,
  // so names of up to 16 characters compare as two integers and "TD" equals "td".
  NameKey key;
  if (name.size() > kLongestName) return key;
  for (std::size_t i = 0; i < name.size(); ++i) {
    const auto c = static_cast<std::uint64_t>(static_cast<unsigned char>(AsciiLower(name[i])));
    if (i < 8) {
      key.low |= c << (8 * i);
    } else {
      key.high |= c << (8 * (i - 8));
    }
  }
  return key;
}

template <typename Entry, std::size_t N>
const Entry* FindName(const Entry (&table)[N], std::string_view name) {
  const NameKey key = KeyOf(name);
  if (key == NameKey{}) return nullptr;
  for (const Entry& entry : table) {
    if (entry.key == key) return &entry;
  }
  return nullptr;
}

enum class TagClass { kIgnored, kRoot, kRawText, kVoid, kFormatting, kBlock, kTable, kRow, kCell };

struct TagInfo {
  constexpr TagInfo(std::string_view n, TagClass k, Tag t) : name(n), kind(k), tag(t), key(KeyOf(n)) {}
  std::string_view name;
  TagClass kind;
  Tag tag;
  NameKey key;
};

// The most frequent tags of a log page first: the lookup stops at the first match.
constexpr TagInfo kTags[] = {
    {"td", TagClass::kCell, Tag::kTd},
    {"font", TagClass::kFormatting, Tag::kFont},
    {"b", TagClass::kFormatting, Tag::kB},
    {"tr", TagClass::kRow, Tag::kTr},
    {"table", TagClass::kTable, Tag::kTable},
    {"br", TagClass::kVoid, Tag::kBr},
    {"span", TagClass::kFormatting, Tag::kSpan},
    {"center", TagClass::kBlock, Tag::kCenter},
    {"div", TagClass::kBlock, Tag::kDiv},
    {"a", TagClass::kFormatting, Tag::kA},
    {"strong", TagClass::kFormatting, Tag::kStrong},
    {"i", TagClass::kFormatting, Tag::kI},
    {"em", TagClass::kFormatting, Tag::kEm},
    {"u", TagClass::kFormatting, Tag::kU},
    {"p", TagClass::kBlock, Tag::kP},
    {"th", TagClass::kCell, Tag::kTh},
    {"body", TagClass::kRoot, Tag::kRoot},
    {"script", TagClass::kRawText, Tag::kText},
    {"style", TagClass::kRawText, Tag::kText},
    {"title", TagClass::kRawText, Tag::kText},
    {"textarea", TagClass::kRawText, Tag::kText},
    {"xmp", TagClass::kRawText, Tag::kText},
};

// The entry returned for names absent from kTags; its kind makes StartTag do nothing.
constexpr TagInfo kIgnoredTag{"", TagClass::kIgnored, Tag::kText};

const TagInfo& LookUpTag(std::string_view name) {
  const TagInfo* info = FindName(kTags, name);
  return info ? *info : kIgnoredTag;
}

struct AttrInfo {
  constexpr AttrInfo(std::string_view n, Attr a) : name(n), attr(a), key(KeyOf(n)) {}
  std::string_view name;
  Attr attr;
  NameKey key;
};

// Attribute names outside this table are never stored.
constexpr AttrInfo kAttrs[] = {
    {"align", Attr::kAlign},
    {"bgcolor", Attr::kBgcolor},
    {"border", Attr::kBorder},
    {"bottommargin", Attr::kBottommargin},
    {"cellpadding", Attr::kCellpadding},
    {"cellspacing", Attr::kCellspacing},
    {"color", Attr::kColor},
    {"colspan", Attr::kColspan},
    {"height", Attr::kHeight},
    {"id", Attr::kId},
    {"leftmargin", Attr::kLeftmargin},
    {"name", Attr::kName},
    {"nowrap", Attr::kNowrap},
    {"rightmargin", Attr::kRightmargin},
    {"size", Attr::kSize},
    {"style", Attr::kStyle},
    {"topmargin", Attr::kTopmargin},
    {"valign", Attr::kValign},
    {"width", Attr::kWidth},
};

bool IsBlock(Tag tag) {
  return tag == Tag::kCenter || tag == Tag::kDiv || tag == Tag::kP;
}
bool IsCell(Tag tag) {
  return tag == Tag::kTd || tag == Tag::kTh;
}

class TreeBuilder {
 public:
  // run_as_page is false for fragments: body then counts as already seen, so a body tag there
  // leaves the root's attributes alone, and script and title contents are skipped.
  TreeBuilder(Document& document, int root, bool run_as_page)
      : doc_(document), run_as_page_(run_as_page), body_seen_(!run_as_page) {
    open_.push_back(root);
  }

  void Build(std::string_view page) {
    Tokenizer tokenizer(page);
    Token token;
    while (tokenizer.Next(token)) {
      switch (token.kind) {
        case Token::Kind::kText: doc_.AppendText(Current(), token.text); break;
        case Token::Kind::kStartTag: StartTag(token, tokenizer); break;
        case Token::Kind::kEndTag: EndTag(LookUpTag(token.name)); break;
      }
    }
  }

 private:
  int Current() const { return open_.back(); }
  Tag TagAt(std::size_t index) const { return doc_.node(open_[index]).tag; }

  std::pair<std::uint32_t, std::uint32_t> StoreAttributes(const Token& token) {
    // Known attributes are appended to the document one after another, so an element refers to
    // them by its first index and count; duplicates are all stored.
    const std::uint32_t begin = doc_.AttributeCount();
    std::uint32_t count = 0;
    for (const auto& raw : token.attributes) {
      if (const AttrInfo* known = FindName(kAttrs, raw.name)) {
        doc_.AddAttribute(known->attr, raw.value);
        ++count;
      }
    }
    return {begin, count};
  }

  int Append(Tag tag, const Token& token) {
    const auto [begin, count] = StoreAttributes(token);
    const int element = doc_.AddElement(tag, begin, count);
    doc_.AppendChild(Current(), element);
    return element;
  }

  void Open(Tag tag, const Token& token) {
    // At the depth limit nothing is created, so the tag's text and children land in the current
    // element.
    if (open_.size() >= kMaxOpenElements) return;
    open_.push_back(Append(tag, token));
  }

  // Index in the open stack of the nearest element with the tag, searching no further down than
  // a boundary element; npos when there is none.
  template <typename IsBoundary>
  std::size_t FindOpen(Tag tag, IsBoundary is_boundary) const {
    // Searches from the top down to index 1 only, so the bottom element is never found or popped;
    // every resize to a found index keeps it.
    for (std::size_t i = open_.size(); i-- > 1;) {
      const Tag t = TagAt(i);
      if (t == tag) return i;
      if (is_boundary(t)) return std::string_view::npos;
    }
    return std::string_view::npos;
  }

  std::size_t NearestTable() const {
    return FindOpen(Tag::kTable, [](Tag) { return false; });
  }

  void StartTag(const Token& token, Tokenizer& tokenizer) {
    const TagInfo& info = LookUpTag(token.name);
    switch (info.kind) {
      case TagClass::kIgnored: return;
      case TagClass::kRoot:
        if (!body_seen_) {
          const auto [begin, count] = StoreAttributes(token);
          doc_.SetRootAttributes(begin, count);
          body_seen_ = true;
        }
        return;
      case TagClass::kRawText: {
        // The content is consumed in every case so it never becomes text; a title is taken only
        // while none is set, decoded and trimmed.
        const std::string_view raw = tokenizer.RawTextUntilEndTag(info.name);
        if (!run_as_page_) return;
        if (info.name == "script") doc_.AddScript(std::string(raw));
        if (info.name == "title" && doc_.title().empty()) {
          std::string title;
          AppendDecoded(raw, title);
          doc_.SetTitle(std::string(Trim(title)));
        }
        return;
      }
      case TagClass::kVoid: Append(info.tag, token); return;
      case TagClass::kFormatting:
      case TagClass::kBlock:
      case TagClass::kTable: Open(info.tag, token); return;
      case TagClass::kRow: {
        const std::size_t table = NearestTable();
        if (table == std::string_view::npos) return;
        // A row outside any table is dropped; inside one, the stack is cut back to the table,
        // closing any open row, cell or formatting element.
        open_.resize(table + 1);
        Open(info.tag, token);
        return;
      }
      case TagClass::kCell: {
        const std::size_t table = NearestTable();
        if (table == std::string_view::npos) return;
        std::size_t row = std::string_view::npos;
        for (std::size_t i = open_.size(); i-- > table + 1;) {
          if (TagAt(i) == Tag::kTr) {
            row = i;
            break;
          }
        }
        // A cell with no open row above its table gets an implicit row without attributes; with a
        // row open, whatever is inside that row, such as a previous cell, is closed first.
        if (row == std::string_view::npos) {
          open_.resize(table + 1);
          Open(Tag::kTr, Token{});
          if (TagAt(open_.size() - 1) != Tag::kTr) return;  // too deep to open the row
        } else {
          open_.resize(row + 1);
        }
        Open(info.tag, token);
        return;
      }
    }
  }

  void EndTag(const TagInfo& info) {
    switch (info.kind) {
      case TagClass::kTable: {
        const std::size_t table = NearestTable();
        // Pops the nearest table and everything above it; a stray "</table>" does nothing.
        if (table != std::string_view::npos) open_.resize(table);
        return;
      }
      case TagClass::kRow:
      case TagClass::kCell: {
        // Never closes past a table, so an end tag cannot reach a row or cell of an outer table.
        const std::size_t found = FindOpen(info.tag, [](Tag t) { return t == Tag::kTable; });
        if (found != std::string_view::npos) open_.resize(found);
        return;
      }
      case TagClass::kBlock: {
        // A block end tag stops at a table or cell, so it cannot close a block outside the current
        // cell.
        const std::size_t found = FindOpen(info.tag, [](Tag t) { return t == Tag::kTable || IsCell(t); });
        if (found != std::string_view::npos) open_.resize(found);
        return;
      }
      case TagClass::kFormatting: EndFormatting(info.tag); return;
      case TagClass::kVoid: Append(info.tag, Token{}); return;  // "</br>" breaks the line, as in a browser
      default: return;
    }
  }

  // Closes a formatting element that may have other elements open inside it. Formatting elements
  // inside it are reopened after it; a block inside it (as in "<b><center>x</b>y</center>") is
  // moved out, keeping the formatting for the text it already holds, so the block stays whole.
  void EndFormatting(Tag tag) {
    const std::size_t found = FindOpen(tag, [](Tag t) { return t == Tag::kTable || t == Tag::kTr || IsCell(t); });
    if (found == std::string_view::npos) return;
    // Only the first block above the formatting element is considered.
    std::size_t block = std::string_view::npos;
    for (std::size_t i = found + 1; i < open_.size(); ++i) {
      if (IsBlock(TagAt(i))) {
        block = i;
        break;
      }
    }
    if (block == std::string_view::npos) {
      // Example "<b><i>x</b>y": the stack [root, b, i] becomes [root, i'] with i' a clone appended
      // to root, so y still sits inside an i element. Only the first kMaxReopened elements are
      // reopened; the rest are simply closed.
      std::vector<int> reopen;
      for (std::size_t i = found + 1; i < open_.size() && reopen.size() < kMaxReopened; ++i) {
        reopen.push_back(open_[i]);
      }
      open_.resize(found);
      for (const int element : reopen) {
        const int clone = doc_.CloneElement(element);
        doc_.AppendChild(Current(), clone);
        open_.push_back(clone);
      }
      return;
    }
    // Example "<b><center>x</b>y</center>": from [root, b, center], center moves under root, its
    // child x goes into a clone of b placed inside center, and the stack becomes [root, center],
    // so y is not inside b. Elements between b and the block leave the stack too.
    const int formatting = open_[found];
    const int moved_block = open_[block];
    const int ancestor = open_[found - 1];
    doc_.Detach(moved_block);
    doc_.AppendChild(ancestor, moved_block);
    const int wrapper = doc_.CloneElement(formatting);
    doc_.MoveChildren(moved_block, wrapper);
    doc_.AppendChild(moved_block, wrapper);
    open_.erase(open_.begin() + static_cast<std::ptrdiff_t>(found), open_.begin() + static_cast<std::ptrdiff_t>(block));
  }

  Document& doc_;
  bool run_as_page_;
  bool body_seen_;
  std::vector<int> open_;
};

}  // namespace

Document ParseHtml(std::string_view page) {
  Document document;
  document.Reserve(page.size());
  TreeBuilder(document, Document::kRoot, true).Build(page);
  return document;
}

void ParseFragmentInto(Document& document, int element, std::string_view fragment) {
  // The old children go first, so the fragment's elements become the element's only children.
  document.RemoveChildren(element);
  TreeBuilder(document, element, false).Build(fragment);
}

}  // namespace kx::html
