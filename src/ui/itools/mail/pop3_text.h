#pragma once
// What the mail tools say to a POP3 server and how they read its replies. Pure text rules, shared by
// the account test and the mailbox cleaner, so that a test can drive them line by line.

#include <string>
#include <string_view>

namespace kx {

// "host" or "host:port" as typed. Without a colon the whole text is the host. With one, the host is
// the text before the first colon when that is not empty, and the port the number at the start of
// the text after it when that is above 0; whatever is missing keeps its earlier value.
void TakeHostAndPort(std::string_view text, std::string& host, int& port);

// The first three characters read "+OK" in any case.
bool IsOkReply(std::string_view line);
// The first four characters read "-ERR" in any case.
bool IsErrReply(std::string_view line);

// The APOP timestamp of a greeting: from its first "<" to its end, brackets included, when the
// trimmed text after "+OK" ends with ">" and holds a "<". Empty when there is none.
std::string GreetingTimestamp(std::string_view greeting);

// The rejection's text after "-ERR" says the mailbox is locked (in any case).
bool SaysLocked(std::string_view rejection);

std::string UserCommand(std::string_view user);
std::string PassCommand(std::string_view password);
// "APOP user digest": the MD5 of timestamp and password, 32 upper-case hexadecimal digits.
std::string ApopCommand(std::string_view user, std::string_view timestamp, std::string_view password);

// A command as it goes on the wire: its text and CR LF.
std::string CommandLine(std::string_view command);

// Blanks removed at both ends (spaces only, as the classic Trim does).
std::string_view TrimBlanks(std::string_view text);
// ASCII upper case.
std::string UpperAscii(std::string_view text);

}  // namespace kx
