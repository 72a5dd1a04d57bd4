/*
 * Builds the SMTP commands and test message text for the account test, and reads the EHLO and AUTH
 * LOGIN replies. The functions keep no state, so any order of calls works.
 */
#include "ui/itools/mail/smtp_text.h"

#include "startup/base64.h"
#include "ui/itools/mail/pop3_text.h"

namespace kx {
namespace {

// Replaces each non-overlapping match from left to right in one pass. Text that was put in is not
// searched again.
void ReplaceAll(std::string& text, std::string_view from, std::string_view to) {
  std::string out;
  out.reserve(text.size());
  std::size_t at = 0;
  for (auto hit = text.find(from); hit != std::string::npos; hit = text.find(from, at)) {
    out.append(text, at, hit - at);
    out.append(to);
    at = hit + from.size();
  }
  out.append(text, at);
  text = std::move(out);
}

}  // namespace

std::string_view ReplyCode(std::string_view line) {
  return line.substr(0, 3);
}

std::string EhloCommand(std::string_view computer_name) {
  return "EHLO " + std::string(computer_name);
}

// A match inside the first four characters, where the reply code and its separator stand, does not
// count.
bool OffersAuthLogin(std::string_view line) {
  const auto at = UpperAscii(line).find("AUTH LOGIN");
  return at != std::string::npos && at >= 4;
}

std::optional<std::string> AuthLoginAnswer(std::string_view line, std::string_view user, std::string_view password) {
  // The first four characters, the code and its separator, are skipped before decoding the
  // challenge.
  const auto bytes = Base64Decode(line.size() > 4 ? line.substr(4) : std::string_view{});
  const std::string challenge(bytes.begin(), bytes.end());
  if (challenge == "Username:") return Base64Encode(user);
  if (challenge == "Password:") return Base64Encode(password);
  return std::nullopt;
}

std::string SenderAddress(std::string_view user, std::string_view suffix) {
  std::string address = "<";
  address += TrimBlanks(user);
  // A user name that is already an address carries no suffix.
  if (user.find('@') == std::string_view::npos) address += TrimBlanks(suffix);
  address += '>';
  return address;
}

std::string SenderName(std::string_view friendly_name, std::string_view user) {
  return friendly_name.empty() ? std::string(TrimBlanks(user)) : std::string(friendly_name);
}

std::string MailFromCommand(std::string_view from_address) {
  return "MAIL FROM: " + std::string(from_address);
}

std::string RcptToCommand(std::string_view to_address) {
  return "RCPT TO: <" + std::string(to_address) + ">";
}

std::string MessageBody(std::string_view configured) {
  std::string body(configured);
  // The patterns are the two characters backslash and n in the configured text, not line breaks.
  // Removing the dot sequence first keeps a lone "." line out of the body.
  ReplaceAll(body, "\\n.\\n", "");
  ReplaceAll(body, "\\n", "\r\n");
  return body;
}

std::string TestMessageText(const TestMessage& m) {
  std::string text;
  text += "From: " + m.from_name + " " + m.from_address + "\r\n";
  text += "To: " + m.to_name + "<" + m.to_address + ">\r\n";
  text += "Subject: " + m.subject + "\r\n";
  text += "X-Priority: 1\r\n";
  text += "X-MSMail-Priority: High\r\n";
  text += "X-Mailer: " + m.mailer + "\r\n";
  text += "\r\n";
  std::size_t at = 0;
  while (true) {
    const auto end = m.body.find("\r\n", at);
    // Splits the body at CR LF and takes the last piece to the end. A body ending in CR LF
    // therefore adds one empty line, and an empty body gives one empty line.
    const std::string_view line = std::string_view(m.body).substr(at, end == std::string::npos ? end : end - at);
    // Example: a body of "a", CR LF, ".b" gives the lines "a" and "..b", then the closing ".".
    if (!line.empty() && line.front() == '.') text += '.';
    text.append(line);
    text += "\r\n";
    if (end == std::string::npos) break;
    at = end + 2;
  }
  text += ".\r\n";
  return text;
}

}  // namespace kx
