/*
 * Builds the error lookup pages. A typed dial-up or mail code is normalised and matched against a
 * fixed list, and its advice text is loaded from the program's resources by type and id. The
 * advice is escaped and wrapped, then FillErrorPage puts it and the code into the loaded template.
 * When nothing matches or no text loads, the same template gets the fixed not-found texts instead,
 * and the result records which of the two it holds.
 */
#include "ui/itools/error_lookup.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

#include "startup/config_reader.h"

namespace kx {
namespace {

constexpr int kTemplateId = 102;
constexpr char kTemplateType[] = "ERRORDISP";
constexpr char kDialUpType[] = "DUNERROR";
constexpr char kMailType[] = "MAILERROR";

// Only these dial-up codes are looked up; any other number goes straight to the not-found page
// without a resource load.
constexpr std::array kDialUpCodes{619, 629, 630, 633, 645, 650, 676, 678, 680, 691, 718};

struct MailCodeRow {
  std::string_view typed;  // trimmed and upper-cased
  int resource_id;
};
// The ids are 200 plus the code's last two characters read as hexadecimal, except for 79 and 92,
// which were read as decimal: the ids stand as they were given to the texts.
constexpr std::array<MailCodeRow, 10> kMailCodes{{
    {"550", 550},
    {"553", 553},
    {"0X800CCC03", 203},
    {"0X800CCC0D", 213},
    {"0X800CCC0E", 214},
    {"0X800CCC0F", 215},
    {"0X800CCC10", 216},
    {"0X800CCC16", 222},
    {"0X800CCC79", 279},
    {"0X800CCC92", 292},
}};

constexpr char kNotFoundAdvice[] =
    "<span style='font-size: 12pt;'>No information found for the error code you entered.&nbsp; Please go back "
    "and try looking up a different error.</span>";
constexpr char kNotFoundCode[] = "<span style='font-size: 12pt;'>Not found</span>";

std::string Upper(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(),
                 [](unsigned char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; });
  return text;
}

void ReplaceAll(std::string& text, std::string_view from, std::string_view to) {
  // The next search starts after the inserted text, so a replacement that contains the searched
  // text is not replaced again and the loop ends.
  for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size())) {
    text.replace(at, from.size(), to);
  }
}

std::string Template(const ExecutableResources& resources) {
  return resources.Load(std::string(kTemplateType), kTemplateId).value_or(std::string());
}

ErrorPage Page(const ExecutableResources& resources, std::optional<std::string> advice, std::string_view code) {
  // The not-found texts are already spans and go in as they are; only a loaded advice text passes
  // through PrepareAdviceText.
  if (!advice) return {FillErrorPage(Template(resources), kNotFoundCode, kNotFoundAdvice), false};
  return {FillErrorPage(Template(resources), TwelvePointSpan(code), PrepareAdviceText(*advice)), true};
}

}  // namespace

int DialUpCodeOf(std::string_view typed) {
  // Example: " 645.5" gives 646 and "678abc" gives 678.
  const double number = std::nearbyint(ParseLeadingDecimal(TrimSpaces(typed)));  // halves to even
  // The comparison is negated so that a NaN from the parse also fails it and gives 0.
  if (!(std::abs(number) <= std::numeric_limits<int>::max())) return 0;
  return static_cast<int>(number);
}

bool IsKnownDialUpCode(int code) {
  return std::find(kDialUpCodes.begin(), kDialUpCodes.end(), code) != kDialUpCodes.end();
}

std::optional<MailErrorCode> MailErrorCodeOf(std::string_view typed) {
  // Example: " 0x800ccc0d " becomes "0X800CCC0D", matches the row with id 213, and is shown as
  // "0x800CCC0D".
  const std::string code = Upper(TrimSpaces(typed));
  for (const MailCodeRow& row : kMailCodes) {
    if (row.typed != code) continue;
    std::string shown = code;
    // Only the second character is lowered, so the hexadecimal digits keep their upper case on the
    // page.
    if (shown.size() > 1 && shown[1] == 'X') shown[1] = 'x';
    return MailErrorCode{row.resource_id, shown};
  }
  return std::nullopt;
}

std::string PrepareAdviceText(std::string_view stored) {
  std::string text(stored);
  ReplaceAll(text, "\"", "&#x22;");
  ReplaceAll(text, "\r\n", "");
  std::erase(text, '\0');
  return TwelvePointSpan(text);
}

std::string TwelvePointSpan(std::string_view code) {
  return "<span style='font-size: 12pt;'>" + std::string(code) + "</span>";
}

std::string FillErrorPage(std::string page_template, std::string_view code_html, std::string_view advice_html) {
  ReplaceAll(page_template, "****", advice_html);
  ReplaceAll(page_template, "errcode", code_html);
  return page_template;
}

ErrorPage DialUpErrorPage(const ExecutableResources& resources, std::string_view typed) {
  const int code = DialUpCodeOf(typed);
  std::optional<std::string> advice;
  // A known code with no stored text also ends on the not-found page, because the empty load
  // leaves advice empty.
  if (IsKnownDialUpCode(code)) advice = resources.Load(std::string(kDialUpType), code);
  // The code is shown as the parsed number, so "0678" appears as "678".
  return Page(resources, std::move(advice), std::to_string(code));
}

ErrorPage MailErrorPage(const ExecutableResources& resources, std::string_view typed) {
  const auto code = MailErrorCodeOf(typed);
  std::optional<std::string> advice;
  if (code) advice = resources.Load(std::string(kMailType), code->resource_id);
  return Page(resources, std::move(advice), code ? code->shown : std::string());
}

}  // namespace kx
