#include "ui/forms/html/html_fuzz_step.h"

#include "ui/forms/html/html_layout.h"
#include "ui/forms/html/html_parser.h"
#include "ui/forms/html/html_script.h"

namespace kx::test {

std::string FuzzHtmlPage(std::string_view bytes) {
  // The first byte picks the view width, so narrow and wide layouts are both explored.
  const int width = bytes.empty() ? 400 : 1 + static_cast<unsigned char>(bytes.front()) * 4;
  html::Document document = html::ParseHtml(bytes);
  html::RunPageScripts(document);
  const html::ApproxTextMeasurer measurer;
  const html::DisplayList list = html::LayOut(document, measurer, html::LayoutOptions{width, "Arial"});

  // A script may add its string's markup once per assignment; everything else is bounded by the
  // page itself.
  std::size_t script_bytes = 0;
  for (const auto& script : document.scripts()) script_bytes += script.size();
  const std::size_t budget = 16 * (bytes.size() + script_bytes) + 64;
  if (document.NodeCount() > budget) return "too many nodes: " + std::to_string(document.NodeCount());
  if (list.items.size() > budget) return "too many display items: " + std::to_string(list.items.size());
  std::size_t text = 0;
  for (const auto& item : list.items) {
    text += item.text.size();
    if (item.rect.width < 0 || item.rect.height < 0) return "negative size";
    if (item.rect.y < 0 || item.rect.bottom() > list.height) return "a box outside the page";
  }
  if (text > budget) return "too much text: " + std::to_string(text);
  if (list.height < 0) return "negative page height";
  return {};
}

}  // namespace kx::test
