#pragma once
// The little script the pages carry, read rather than run. Two shapes are understood:
//   scrollTo(x, y)                     the view scrolls down to y (the logs end with it)
//   target.innerHTML = "...";          the element with the id "target" gets that markup (the error
//                                      page fills its division this way on load); the target may
//                                      also be written document.getElementById("target")
// Everything else (the error page's reveal filter among it) has no effect on what is shown.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "ui/forms/html/html_document.h"

namespace kx::html {

struct InnerHtmlAssignment {
  std::string target_id;
  std::string markup;  // the string literal, its escapes resolved
};

struct ScriptEffects {
  std::optional<int> scroll_y;
  std::vector<InnerHtmlAssignment> assignments;
};

ScriptEffects ReadScript(std::string_view script);

// Reads the page's scripts in order and applies what they do to the document.
void RunPageScripts(Document& document);

}  // namespace kx::html
