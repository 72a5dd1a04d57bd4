/*
 * Builds and queries the node tree. Node 0 is the root, made in the constructor, and each node is
 * addressed by its index; nodes are only appended, so indices stay valid. Linking calls only
 * rewire parent and sibling indices, so unlinked nodes stay in the array and InDocument tells them
 * apart. Text and attribute values are decoded into the one text_ buffer and referenced by offset
 * and size.
 */
#include "ui/forms/html/html_document.h"

#include "ui/forms/html/html_entities.h"

namespace kx::html {

Document::Document() {
  nodes_.push_back(Node{Tag::kRoot});
}

void Document::Reserve(std::size_t page_size) {
  // Log pages hold about one node per 20 characters and one attribute per 40.
  nodes_.reserve(page_size / 16 + 8);
  attrs_.reserve(page_size / 32 + 8);
  text_.reserve(page_size / 2 + 64);
}

std::string_view Document::Text(int id) const {
  const Node& n = node(id);
  // Elements have text_size 0, so their text is empty.
  return std::string_view(text_).substr(n.text_begin, n.text_size);
}

std::optional<std::string_view> Document::Attribute(int id, Attr name) const {
  const Node& n = node(id);
  // The last of repeated attributes would win in a browser only for some; the first is kept here,
  // as the pages never repeat one.
  for (std::uint32_t i = 0; i < n.attr_count; ++i) {
    const NodeAttr& a = attrs_[n.attr_begin + i];
    if (a.name == name) return std::string_view(text_).substr(a.value_begin, a.value_size);
  }
  return std::nullopt;
}

int Document::FindById(std::string_view id) const {
  // Scans in array order, root included, and skips matches that were cut off from the tree.
  for (std::size_t i = 0; i < nodes_.size(); ++i) {
    const auto value = Attribute(static_cast<int>(i), Attr::kId);
    if (value && *value == id && InDocument(static_cast<int>(i))) return static_cast<int>(i);
  }
  return kNoNode;
}

bool Document::InDocument(int id) const {
  // Elements replaced by a script stay in the node array, cut off from the root.
  while (id != kRoot) {
    id = node(id).parent;
    if (id == kNoNode) return false;
  }
  return true;
}

// The attributes must be the consecutive entries from attr_begin in attrs_, as back-to-back
// AddAttribute calls give; the new node is unlinked until AppendChild.
int Document::AddElement(Tag tag, std::uint32_t attr_begin, std::uint32_t attr_count) {
  Node n;
  n.tag = tag;
  n.attr_begin = attr_begin;
  n.attr_count = attr_count;
  nodes_.push_back(n);
  return static_cast<int>(nodes_.size() - 1);
}

int Document::CloneElement(int id) {
  const Node& n = node(id);
  // The clone shares the original's attribute entries and has no children; the arguments are
  // copied before AddElement's push_back can move n.
  return AddElement(n.tag, n.attr_begin, n.attr_count);
}

void Document::AppendChild(int parent, int child) {
  Node& p = nodes_[static_cast<std::size_t>(parent)];
  Node& c = nodes_[static_cast<std::size_t>(child)];
  // The child's old links are overwritten, not undone, so it should be new or detached first.
  c.parent = parent;
  c.next_sibling = kNoNode;
  c.prev_sibling = p.last_child;
  if (p.last_child != kNoNode) {
    nodes_[static_cast<std::size_t>(p.last_child)].next_sibling = child;
  } else {
    p.first_child = child;
  }
  p.last_child = child;
}

void Document::Detach(int id) {
  Node& n = nodes_[static_cast<std::size_t>(id)];
  // An unlinked node is left as is; a detached node keeps its own children, so its subtree leaves
  // with it.
  if (n.parent == kNoNode) return;
  Node& p = nodes_[static_cast<std::size_t>(n.parent)];
  if (n.prev_sibling != kNoNode) {
    nodes_[static_cast<std::size_t>(n.prev_sibling)].next_sibling = n.next_sibling;
  } else {
    p.first_child = n.next_sibling;
  }
  if (n.next_sibling != kNoNode) {
    nodes_[static_cast<std::size_t>(n.next_sibling)].prev_sibling = n.prev_sibling;
  } else {
    p.last_child = n.prev_sibling;
  }
  n.parent = n.next_sibling = n.prev_sibling = kNoNode;
}

void Document::MoveChildren(int from, int to) {
  Node& f = nodes_[static_cast<std::size_t>(from)];
  Node& t = nodes_[static_cast<std::size_t>(to)];
  // Children that `to` already had would drop out of its list; sibling links among the moved
  // children stay as they were.
  t.first_child = f.first_child;
  t.last_child = f.last_child;
  f.first_child = f.last_child = kNoNode;
  for (int c = t.first_child; c != kNoNode; c = nodes_[static_cast<std::size_t>(c)].next_sibling) {
    nodes_[static_cast<std::size_t>(c)].parent = to;
  }
}

void Document::RemoveChildren(int id) {
  for (int c = node(id).first_child; c != kNoNode;) {
    Node& child = nodes_[static_cast<std::size_t>(c)];
    // next is read before the child's links are cleared; the children keep their own subtrees and
    // stay in the array.
    const int next = child.next_sibling;
    child.parent = child.next_sibling = child.prev_sibling = kNoNode;
    c = next;
  }
  nodes_[static_cast<std::size_t>(id)].first_child = nodes_[static_cast<std::size_t>(id)].last_child = kNoNode;
}

void Document::AppendText(int parent, std::string_view raw_text) {
  const std::size_t begin = text_.size();
  AppendDecoded(raw_text, text_);
  const std::size_t size = text_.size() - begin;
  // Text that decodes to nothing adds no node.
  if (size == 0) return;
  const int last = node(parent).last_child;
  if (last != kNoNode) {
    Node& l = nodes_[static_cast<std::size_t>(last)];
    // Joins only when the last child's text ends where the new text begins, as with two texts
    // appended in a row; an attribute value decoded in between starts a new text node.
    if (l.tag == Tag::kText && l.text_begin + l.text_size == begin) {
      l.text_size += static_cast<std::uint32_t>(size);
      return;
    }
  }
  Node n;
  n.tag = Tag::kText;
  n.text_begin = static_cast<std::uint32_t>(begin);
  n.text_size = static_cast<std::uint32_t>(size);
  nodes_.push_back(n);
  AppendChild(parent, static_cast<int>(nodes_.size() - 1));
}

std::uint32_t Document::AddAttribute(Attr name, std::string_view raw_value) {
  const std::size_t begin = text_.size();
  AppendDecoded(raw_value, text_);
  // An empty value is still recorded, so HasAttribute is true for it.
  attrs_.push_back({name, static_cast<std::uint32_t>(begin), static_cast<std::uint32_t>(text_.size() - begin)});
  return static_cast<std::uint32_t>(attrs_.size() - 1);
}

void Document::SetRootAttributes(std::uint32_t begin, std::uint32_t count) {
  nodes_[kRoot].attr_begin = begin;
  nodes_[kRoot].attr_count = count;
}

}  // namespace kx::html
