#pragma once
// One pair of real mail servers for a whole test program: started on first use, stopped when the
// program ends.

#include <memory>

#include "servers/mail_servers.h"

namespace kx::test {

inline MailServers& RealMailServers() {
  static const std::unique_ptr<MailServers> servers = std::make_unique<MailServers>();
  return *servers;
}

}  // namespace kx::test
