/*
 * Checks the HTML reader from entity decoding to page scripts. AppendDecoded turns character
 * references into bytes, ParseHtml builds a Document of nodes linked by first_child and
 * next_sibling, and RunPageScripts applies the innerHTML assignments that ReadScript finds in the
 * page's scripts. Most checks compare the tree flattened by Outline, so a failure shows the whole
 * shape at once. The title, root attributes and script text are read from the Document separately,
 * because Outline prints only tags and text.
 */
#include "ui/forms/html/html_parser.h"

#include <gtest/gtest.h>

#include <string>

#include "ui/forms/html/html_entities.h"
#include "ui/forms/html/html_script.h"

namespace kx::html {
namespace {

// The tree as nested text: elements by tag number, text in quotes.
std::string Outline(const Document& doc, int node = Document::kRoot) {
  // Indexed by the numeric value of Tag, so this order must follow the enum's order; for example
  // index 2 prints as font.
  static const char* const kNames[] = {"#text", "#root",  "font", "b", "strong", "i",     "em", "u",  "span",
                                       "a",     "center", "div",  "p", "br",     "table", "tr", "td", "th"};
  std::string out;
  // Walks the children of node in order through the sibling links until kNoNode, so a node without
  // children gives an empty string.
  for (int child = doc.node(node).first_child; child != kNoNode; child = doc.node(child).next_sibling) {
    if (!out.empty()) out += " ";
    const Node& n = doc.node(child);
    if (n.tag == Tag::kText) {
      out.append("'").append(doc.Text(child)).append("'");
      continue;
    }
    out += kNames[static_cast<int>(n.tag)];
    // Only an element with children gets a parenthesised list, built by the same walk one level
    // down, so an empty table prints as a bare table.
    if (n.first_child != kNoNode) out.append("(").append(Outline(doc, child)).append(")");
  }
  return out;
}

TEST(HtmlEntitiesTest, DecodesThePagesReferences) {
  struct Case {
    const char* raw;
    const char* decoded;
  };
  const Case cases[] = {
      {"a&nbsp;b",
       "a\xA0"
       "b"},
      {"&quot;x&quot; &amp; &lt;b&gt;", "\"x\" & <b>"},
      {"&#x22;&#X22;&#34;&#65;", "\"\"\"A"},
      {"&nbsp", "\xA0"},                                     // a browser takes it without the semicolon too
      {"AT&T &amplifier &zz; &", "AT&T &amplifier &zz; &"},  // not references: unchanged
      {"&#;&#x;", "&#;&#x;"},
      {"&#99999999999999999999;", "?"},  // out of range, no overflow
      {"&#8217;", "\x92"},
  };
  // Each case decodes into a fresh string, and the raw text is streamed on failure so the failing
  // case is named.
  for (const auto& c : cases) {
    std::string out;
    AppendDecoded(c.raw, out);
    EXPECT_EQ(out, c.decoded) << c.raw;
  }
}

TEST(HtmlParserTest, BuildsTablesAndDropsUnknownTags) {
  const Document doc = ParseHtml(
      "<html><head><title>T &amp; U</title><style>b{}</style></head><body bgcolor=#C5C5E0 leftmargin=0>"
      "<blink>x</blink><TABLE border=1><TR><TD colspan=2 nowrap>a<td>b</table>"
      "<table><td>implicit row</td></table><tr><td>outside</td></tr>");
  // The title, style and unknown tags such as blink leave no node, though blink's text stays, and
  // the body's attributes land on the root. A td with no tr gets a row made for it, while a tr and
  // td outside any table keep only their text.
  EXPECT_EQ(Outline(doc), "'x' table(tr(td('a') td('b'))) table(tr(td('implicit row'))) 'outside'");
  EXPECT_EQ(doc.title(), "T & U");
  EXPECT_EQ(doc.Attribute(Document::kRoot, Attr::kBgcolor), "#C5C5E0");
  EXPECT_EQ(doc.Attribute(Document::kRoot, Attr::kLeftmargin), "0");
}

TEST(HtmlParserTest, AttributesQuotedUnquotedAndBare) {
  const Document doc = ParseHtml("<td><table width=100% height = '5' bgcolor=\"#C0C0C0\" nowrap foo=bar>");
  // The table went nowhere (no table is open for the cell), the table itself is there.
  const int table = doc.node(Document::kRoot).first_child;
  ASSERT_NE(table, kNoNode);
  EXPECT_EQ(doc.Attribute(table, Attr::kWidth), "100%");
  EXPECT_EQ(doc.Attribute(table, Attr::kHeight), "5");
  EXPECT_EQ(doc.Attribute(table, Attr::kBgcolor), "#C0C0C0");
  // A bare attribute is present with an empty value, which is how it differs from an absent one,
  // checked next with HasAttribute.
  EXPECT_EQ(doc.Attribute(table, Attr::kNowrap), "");
  EXPECT_FALSE(doc.HasAttribute(table, Attr::kColor));
}

TEST(HtmlParserTest, MisnestedBoldAndCenterKeepTheBlockWhole) {
  // The Connection Tools head closes <b> inside <center> and <font> before </center>.
  const Document doc =
      ParseHtml("<font size=2><b><center>Welcome</b><BR>Please select.<BR></font></center><table></table>");
  // The font and b stay open across center: empty copies are left before it and reopened copies go
  // inside it, with b holding Welcome. </b> closes the inner b, so the line breaks and text fall
  // in the font, and </font></center> close both before the table.
  EXPECT_EQ(Outline(doc), "font(b) center(font(b('Welcome') br 'Please select.' br)) table");
}

TEST(HtmlParserTest, StrayEndTagsReopenFormatting) {
  // </b> also closes the font nested in it, and the font reopens for y. End tags with nothing open
  // to match are dropped, while </br> becomes a br element.
  EXPECT_EQ(Outline(ParseHtml("<b><font color=red>x</b>y</font>z")), "b(font('x')) font('y') 'z'");
  EXPECT_EQ(Outline(ParseHtml("</b></td></tr></table></center>text</br>")), "'text' br");
}

TEST(HtmlParserTest, CommentsScriptsAndBrokenMarkup) {
  const Document doc = ParseHtml(
      "a<!-- <b>hidden</b> -->b<!doctype html><?xml x?><script>if (a < b) x = '</b>';</script>c < d <"
      "<script>unterminated");
  // Comments, the doctype and the processing instruction vanish. A < that starts no tag stays as
  // text, script bodies are kept apart in order without being parsed, and an unclosed script runs
  // to the end of the input.
  EXPECT_EQ(Outline(doc), "'abc < d <'");
  ASSERT_EQ(doc.scripts().size(), 2u);
  EXPECT_EQ(doc.scripts()[0], "if (a < b) x = '</b>';");
  EXPECT_EQ(doc.scripts()[1], "unterminated");
  // An unclosed comment swallows the rest of the input, and an unclosed quoted value takes the
  // following text with it, leaving an empty b.
  EXPECT_EQ(Outline(ParseHtml("x<!-- never closed <b>y")), "'x'");
  EXPECT_EQ(Outline(ParseHtml("<b attr='never closed>text")), "b");
}

TEST(HtmlScriptTest, ReadsScrollAndInnerHtmlAssignments) {
  // Script text may be wrapped in an HTML comment and carriage returns; scrollTo's second argument
  // becomes scroll_y.
  const ScriptEffects log = ReadScript("\r\n<!--\r\nscrollTo(0,5000);\r\n-->\r\n");
  EXPECT_EQ(log.scroll_y, 5000);
  EXPECT_TRUE(log.assignments.empty());

  const ScriptEffects page = ReadScript(
      "flttgt.filters[0].apply();\n"
      "flttgt.innerHTML = \"<b>say \\\"hi\\\"</b>\\x41\\u0042\\n\\\\ &#x22;\";\n"
      "flttgt.filters[0].play();\n"
      "document.getElementById('other').innerHTML='single';\n"
      "// x.innerHTML = \"commented out\";\n"
      "if (a.innerHTML == \"compared, not set\") {}\n");
  ASSERT_EQ(page.assignments.size(), 2u);
  EXPECT_EQ(page.assignments[0].target_id, "flttgt");
  EXPECT_EQ(page.assignments[0].markup, "<b>say \"hi\"</b>AB\n\\ &#x22;");
  EXPECT_EQ(page.assignments[1].target_id, "other");
  EXPECT_EQ(page.assignments[1].markup, "single");
  EXPECT_FALSE(page.scroll_y.has_value());
}

TEST(HtmlScriptTest, InnerHtmlFillsTheElementWithThatId) {
  Document doc = ParseHtml(
      "<script>box.innerHTML = \"<b>bold</b> &quot;q&quot;\";\nnone.innerHTML = \"x\";</script>"
      "<div id=box>old</div><div id=other>kept</div>");
  RunPageScripts(doc);
  // The assigned markup is parsed and replaces box's old children, with its reference now decoded;
  // an assignment to an id that no element has changes nothing.
  EXPECT_EQ(Outline(doc), "div(b('bold') ' \"q\"') div('kept')");

  // The second assignment fills the element the first one put in, not the one it took out.
  Document twice = ParseHtml(
      "<script>outer.innerHTML = \"<span id=a>new</span>\"; a.innerHTML = \"z\";</script>"
      "<div id=outer><b><span id=a>old</span></b></div>");
  RunPageScripts(twice);
  // The old b and its span are gone, and z fills the span that the first assignment put in.
  EXPECT_EQ(Outline(twice), "div(span('z'))");
}

}  // namespace
}  // namespace kx::html
