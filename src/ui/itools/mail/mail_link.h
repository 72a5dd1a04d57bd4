#pragma once
// What the account test and the mailbox cleaner share on the Internet and Email Tools window: its
// one socket and the state both dialogues read and write. The window owns it, cuts what the socket
// receives into lines and hands each line to the tool that holds the socket.

#include <functional>
#include <string>

#include "net/csocket.h"

namespace kx {

enum class MailTool { kNone, kAccountTest, kCleaner };

struct MailLink {
  explicit MailLink(CSocket& socket) : ws(socket) {}

  CSocket& ws;
  // Servers of the last run, kept between runs; they start from the configuration.
  std::string pop3_host;
  int pop3_port = 0;
  std::string smtp_host;
  int smtp_port = 0;
  // The token that ended the last POP3 greeting, empty when it had none.
  std::string apop_timestamp;
  // After a first rejected login or an unexpected disconnection: USER/PASS, and the next
  // rejection is final.
  bool user_pass_fallback = false;
  // The SMTP server named AUTH LOGIN in the reply to EHLO; the window clears it whenever data
  // arrives.
  bool auth_login_offered = false;
  // Socket lines and errors go to the cleaner while set, to the account test otherwise.
  bool cleaner_owns_socket = false;
  // The tool that runs now: the other refuses to start until it has finished, since both would
  // talk over the one socket.
  MailTool running = MailTool::kNone;

  // The window's handling of a socket error (its OnError), for errors the socket raises at once
  // from Connect or SendData: they are reported the same way.
  std::function<void(const std::string& description)> report_socket_error;
};

}  // namespace kx
