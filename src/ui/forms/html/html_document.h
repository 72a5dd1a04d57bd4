#pragma once
// A parsed page: element and text nodes in one array, linked as a tree, with the decoded text and
// attribute values kept in one buffer so that parsing a large page costs few allocations.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kx::html {

// The tags of the subset. Any other tag is dropped by the parser (its text stays).
enum class Tag : std::uint8_t {
  kText,  // a text node, not an element
  kRoot,  // the document; carries the body's attributes
  kFont,
  kB,
  kStrong,
  kI,
  kEm,
  kU,
  kSpan,
  kA,
  kCenter,
  kDiv,
  kP,
  kBr,
  kTable,
  kTr,
  kTd,
  kTh,
};

enum class Attr : std::uint8_t {
  kAlign,
  kBgcolor,
  kBorder,
  kBottommargin,
  kCellpadding,
  kCellspacing,
  kColor,
  kColspan,
  kHeight,
  kId,
  kLeftmargin,
  kName,
  kNowrap,
  kRightmargin,
  kSize,
  kStyle,
  kTopmargin,
  kValign,
  kWidth,
};

inline constexpr int kNoNode = -1;

struct Node {
  Tag tag = Tag::kText;
  int parent = kNoNode;
  int first_child = kNoNode;
  int last_child = kNoNode;
  int next_sibling = kNoNode;
  int prev_sibling = kNoNode;
  std::uint32_t text_begin = 0;  // text nodes: the decoded text in Document::text_
  std::uint32_t text_size = 0;
  std::uint32_t attr_begin = 0;  // elements: their attributes in Document::attrs_
  std::uint32_t attr_count = 0;
};

struct NodeAttr {
  Attr name;
  std::uint32_t value_begin;
  std::uint32_t value_size;
};

class Document {
 public:
  static constexpr int kRoot = 0;

  Document();

  const Node& node(int id) const { return nodes_[static_cast<std::size_t>(id)]; }
  std::size_t NodeCount() const { return nodes_.size(); }
  std::string_view Text(int id) const;
  // The attribute's value, or nullopt when the element does not carry it.
  std::optional<std::string_view> Attribute(int id, Attr name) const;
  bool HasAttribute(int id, Attr name) const { return Attribute(id, name).has_value(); }
  // The first element with that id that is part of the document, or kNoNode.
  int FindById(std::string_view id) const;
  bool InDocument(int id) const;

  const std::string& title() const { return title_; }
  const std::vector<std::string>& scripts() const { return scripts_; }
  // Where the page's script asked the view to scroll to, if it did.
  std::optional<int> scroll_request() const { return scroll_request_; }

  // Building (the parser and the script runner).
  // Sizes the buffers for a page of that many characters, sparing regrowth on large pages.
  void Reserve(std::size_t page_size);
  int AddElement(Tag tag, std::uint32_t attr_begin, std::uint32_t attr_count);
  int CloneElement(int id);
  void AppendChild(int parent, int child);
  void Detach(int id);
  // Makes the children of from the children of to (to must have none).
  void MoveChildren(int from, int to);
  void RemoveChildren(int id);
  // Appends decoded text to the parent, joining it to a text node that ends the buffer.
  void AppendText(int parent, std::string_view raw_text);
  std::uint32_t AddAttribute(Attr name, std::string_view raw_value);
  std::uint32_t AttributeCount() const { return static_cast<std::uint32_t>(attrs_.size()); }
  void SetRootAttributes(std::uint32_t begin, std::uint32_t count);
  void SetTitle(std::string title) { title_ = std::move(title); }
  void AddScript(std::string script) { scripts_.push_back(std::move(script)); }
  void SetScrollRequest(int y) { scroll_request_ = y; }

 private:
  std::vector<Node> nodes_;
  std::vector<NodeAttr> attrs_;
  std::string text_;
  std::string title_;
  std::vector<std::string> scripts_;
  std::optional<int> scroll_request_;
};

}  // namespace kx::html
