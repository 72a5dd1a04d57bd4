#pragma once
// The error lookup: a page from the template "ERRORDISP" 102 with a code and its advice put in
// place of the placeholders "errcode" and "****", the advice read from "DUNERROR" (by the dial-up
// code) or "MAILERROR" (by the mail code's id).

#include <optional>
#include <string>
#include <string_view>

#include "platform/resources.h"

namespace kx {

struct MailErrorCode {
  int resource_id;
  std::string shown;  // as the page shows it: "550", "0x800CCC0D"
};

// The number at the start of the typed code (trimmed), rounded to the nearest integer with halves
// going to the even one; 0 when it starts with no number or the number is out of range.
int DialUpCodeOf(std::string_view typed);
bool IsKnownDialUpCode(int code);
// The mail code as typed, trimmed and upper-cased, found exactly in the client's list; nothing for
// any other text.
std::optional<MailErrorCode> MailErrorCodeOf(std::string_view typed);

// A stored advice text made fit for the page's script string: no double quote (written as an
// entity), no CR LF pair, no zero character, in a 12 point span.
std::string PrepareAdviceText(std::string_view stored);
// The 12 point span the page sets its texts in.
std::string TwelvePointSpan(std::string_view code);
// Every "****" replaced by the advice, then every "errcode" by the code.
std::string FillErrorPage(std::string page_template, std::string_view code_html, std::string_view advice_html);

struct ErrorPage {
  std::string page;
  bool found = false;  // false: the not-found texts
};

ErrorPage DialUpErrorPage(const ExecutableResources& resources, std::string_view typed);
ErrorPage MailErrorPage(const ExecutableResources& resources, std::string_view typed);

}  // namespace kx
