#pragma once
// Builds a Document from page text: the tags of the subset, in the forgiving way a browser reads
// them (misnested bold and font tags, cells without a row, stray end tags). Unknown tags and
// attributes are dropped; malformed text never fails.

#include <string_view>

#include "ui/forms/html/html_document.h"

namespace kx::html {

// Parses the page; the page's scripts are collected but not run (see html_script.h).
Document ParseHtml(std::string_view page);

// Replaces the children of the element by the parsed fragment, as setting its inner HTML does.
// Scripts inside the fragment do not run.
void ParseFragmentInto(Document& document, int element, std::string_view fragment);

}  // namespace kx::html
