#pragma once
// Adding a POP3 account to the mail client for the current user: a new subkey of its account
// registry, numbered after the largest existing one, with the account's nine values.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/message_box.h"
#include "platform/registry.h"

namespace kx {

inline constexpr char kMailAccountsKey[] = "Software\\Microsoft\\Internet Account Manager\\Accounts";

// The five fields, as typed.
struct MailAccountFields {
  std::string display_name;
  std::string address;
  std::string pop3_server;
  std::string smtp_server;
  std::string user_name;
};

// The first "@" stands at the second place or later and something follows it.
bool IsValidMailAddress(std::string_view trimmed);

// One more than the largest number read from the subkeys' names (their last eight characters as
// hexadecimal); 1 when there are none. Nothing when the largest is already the last number that
// eight digits can hold.
std::optional<std::uint32_t> NextAccountNumber(const std::vector<std::string>& subkey_names);
// Eight upper-case hexadecimal digits: "00000001", "0000000B".
std::string AccountKeyName(std::uint32_t number);

// Checks the fields (with their boxes), numbers the account and writes it. `smtp_auth` is the
// configured "OESMTPAuth". The closing box tells whether the account was written.
void AddMailAccount(Registry& registry, MessageBoxes& boxes, const MailAccountFields& fields,
                    std::string_view smtp_auth);

}  // namespace kx
