#pragma once
// Real Dovecot (POP3, USER/PASS and APOP) and Postfix (SMTP with AUTH through Dovecot) for the
// tests, started by mailservers.py on free ports of 127.0.0.1 in a temporary folder, and stopped
// when this object goes (or, should the test die, when its process has ended).
//
// Users (all with mail at kestrix.test): alice / "wonderland", helpdesk / "desk".

#include <string>
#include <vector>

namespace kx::test {

inline constexpr char kMailUser[] = "alice";
inline constexpr char kMailPassword[] = "wonderland";
inline constexpr char kHelpdeskUser[] = "helpdesk";
inline constexpr char kMailDomain[] = "kestrix.test";

class MailServers {
 public:
  // Starts both servers; throws with the servers' own logs when they do not come up.
  MailServers();
  ~MailServers();
  MailServers(const MailServers&) = delete;
  MailServers& operator=(const MailServers&) = delete;

  int Pop3Port() const { return pop3_port_; }
  // Offers AUTH LOGIN (and PLAIN).
  int SmtpPort() const { return smtp_port_; }
  // Offers AUTH PLAIN only.
  int SmtpPlainPort() const { return smtp_plain_port_; }
  // The servers' own folder (Dovecot keeps its master.pid under run/dovecot).
  const std::string& Folder() const { return dir_; }

  // Replaces the user's mailbox with these messages (whole texts, header and body).
  void FillMailbox(const std::string& user, const std::vector<std::string>& messages);
  // Replaces the user's mailbox with `count` plain messages of about `size` bytes.
  void FillMailbox(const std::string& user, int count, int size);
  // The messages in the user's mailbox now, oldest first.
  std::vector<std::string> Mailbox(const std::string& user) const;
  // Waits (a few seconds at most) until the user's mailbox holds `count` messages.
  std::vector<std::string> WaitForMailbox(const std::string& user, std::size_t count) const;

 private:
  std::string dir_;
  std::string mail_dir_;
  int pop3_port_ = 0;
  int smtp_port_ = 0;
  int smtp_plain_port_ = 0;
};

// A plain message of about `size` bytes (never more) with these headers.
std::string MakeMessage(const std::string& from, const std::string& subject, std::size_t size);

}  // namespace kx::test
