#pragma once
// The connection-settings file the Account Creator hands to the system's connection wizard: the
// template carried in the program, then the customer's values and the provider's branding written
// into it key by key through the system's profile writer, in the order the wizard's format lists
// them.

#include <string>

#include "platform/profile_writer.h"
#include "startup/config_reader.h"

namespace kx {

inline constexpr char kInsTemplateType[] = "INSTEMPLATE";
inline constexpr int kInsTemplateId = 101;
inline constexpr char kConnectionCreatorSection[] = "Connection Creator";

// What the user typed into the Account Creator.
struct AccountFields {
  std::string dialup_user;
  std::string dialup_password;
  std::string phone;
  std::string email;
  std::string pop3_server;
  std::string smtp_server;
  std::string mail_user;
  std::string mail_password;
  bool smtp_auth = false;
};

// Replaces the "Entry" section, then sets every key in its order, the provider's values read from
// the configuration as each is written. Stops at the first write that fails and answers false.
bool WriteConnectionSettings(ProfileWriter& writer, const std::string& path, const AccountFields& fields,
                             const ConfigReader& config);

}  // namespace kx
