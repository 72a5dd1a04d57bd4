#pragma once
// What the account test says to an SMTP server and how it reads the replies; the test message.

#include <optional>
#include <string>
#include <string_view>

namespace kx {

// The reply code: the first three characters ("250", "334", ...).
std::string_view ReplyCode(std::string_view line);

std::string EhloCommand(std::string_view computer_name);

// A reply line to EHLO offers AUTH LOGIN: "AUTH LOGIN" (in any case) from its fifth character on.
// "250-AUTH=LOGIN" and "250-AUTH PLAIN LOGIN" do not.
bool OffersAuthLogin(std::string_view line);

// The answer to a "334" challenge of AUTH LOGIN: the Base64 of the user name for "Username:", of the
// password for "Password:", nothing for any other challenge.
std::optional<std::string> AuthLoginAnswer(std::string_view line, std::string_view user, std::string_view password);

// "<user>" when the user name holds "@", else "<user" + suffix + ">" (the suffix carries its own "@").
std::string SenderAddress(std::string_view user, std::string_view suffix);
// The configured friendly name, or the user name when none is configured.
std::string SenderName(std::string_view friendly_name, std::string_view user);

std::string MailFromCommand(std::string_view from_address);
std::string RcptToCommand(std::string_view to_address);

// The configured message body: "\n.\n" removed, then every "\n" made a line break.
std::string MessageBody(std::string_view configured);

struct TestMessage {
  std::string from_name;
  std::string from_address;  // in angle brackets
  std::string to_name;
  std::string to_address;  // without brackets
  std::string subject;
  std::string mailer;  // the window's caption
  std::string body;    // lines joined by CR LF
};

// The whole DATA text, ending with the lone "." line. Body lines that start with "." get a second
// one, as SMTP requires; the server takes it off again, so what arrives is what was configured.
std::string TestMessageText(const TestMessage& message);

}  // namespace kx
