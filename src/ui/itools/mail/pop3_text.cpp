#include "ui/itools/mail/pop3_text.h"

#include "startup/config_reader.h"
#include "startup/md5.h"

namespace kx {

std::string_view TrimBlanks(std::string_view text) {
  while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
  while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
  return text;
}

std::string UpperAscii(std::string_view text) {
  std::string out(text);
  for (char& c : out) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
  return out;
}

void TakeHostAndPort(std::string_view text, std::string& host, int& port) {
  const auto colon = text.find(':');
  if (colon == std::string_view::npos) {
    host = std::string(text);
    return;
  }
  if (colon > 0) host = std::string(text.substr(0, colon));
  const long number = ParseLeadingNumber(text.substr(colon + 1));
  // A port the socket cannot take (above 65535) still reaches it, which refuses it as the
  // overflow it is; only a number that does not fit an int is clamped.
  if (number > 0) port = number > 0x7fffffffL ? 0x7fffffff : static_cast<int>(number);
}

bool IsOkReply(std::string_view line) {
  return UpperAscii(line.substr(0, 3)) == "+OK";
}

bool IsErrReply(std::string_view line) {
  return UpperAscii(line.substr(0, 4)) == "-ERR";
}

std::string GreetingTimestamp(std::string_view greeting) {
  const std::string_view rest = TrimBlanks(greeting.size() > 3 ? greeting.substr(3) : std::string_view{});
  if (rest.empty() || rest.back() != '>') return {};
  // A ">" without a "<" is no timestamp: APOP with a made-up one would only be refused.
  const auto open = rest.find('<');
  if (open == std::string_view::npos) return {};
  return std::string(rest.substr(open));
}

bool SaysLocked(std::string_view rejection) {
  std::string rest(rejection.size() > 4 ? rejection.substr(4) : std::string_view{});
  for (char& c : rest) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return rest.find("locked") != std::string::npos;
}

std::string UserCommand(std::string_view user) {
  return "user " + std::string(user);
}

std::string PassCommand(std::string_view password) {
  return "pass " + std::string(password);
}

std::string ApopCommand(std::string_view user, std::string_view timestamp, std::string_view password) {
  return "APOP " + std::string(user) + " " + MD5OfString(std::string(timestamp) + std::string(password));
}

std::string CommandLine(std::string_view command) {
  return std::string(command) + "\r\n";
}

}  // namespace kx
