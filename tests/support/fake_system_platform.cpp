#include "support/fake_system_platform.h"

namespace kx::test {

ConsoleRun FakeProcessRunner::Run(const std::string& command_line) {
  commands.push_back(command_line);
  const auto it = outputs.find(command_line);
  if (it == outputs.end()) return {};
  const auto code = exit_codes.find(command_line);
  return ConsoleRun{true, it->second, code == exit_codes.end() ? 0u : code->second};
}

std::vector<std::string> FakeHostAddresses::AddressesOf(const std::string& name) {
  looked_up.push_back(name);
  const auto it = hosts.find(name);
  return it == hosts.end() ? std::vector<std::string>() : it->second;
}

bool FakeSystemShutdown::EnableShutdownPrivilege() {
  ++privilege_requests;
  if (privilege_available) privilege_enabled = true;
  return privilege_available;
}

bool FakeSystemShutdown::ForceRestart() {
  ++restart_requests;
  if (!privilege_enabled) ++restarts_without_privilege;
  return restart_accepted && privilege_enabled;
}

EchoReply FakeIcmpEcho::SendEcho(std::uint32_t address, const std::string& request_data, std::uint32_t timeout_ms) {
  std::lock_guard lock(mutex_);
  requests_.push_back({address, request_data, timeout_ms});
  auto& queued = replies_[address];
  if (queued.empty()) {
    EchoReply timed_out;
    timed_out.status = 11010;  // IP_REQ_TIMED_OUT
    return timed_out;
  }
  EchoReply reply = std::move(queued.front());
  queued.pop_front();
  return reply;
}

void FakeIcmpEcho::Answer(std::uint32_t address, EchoReply reply) {
  std::lock_guard lock(mutex_);
  replies_[address].push_back(std::move(reply));
}

std::vector<FakeIcmpEcho::Request> FakeIcmpEcho::Requests() const {
  std::lock_guard lock(mutex_);
  return requests_;
}

}  // namespace kx::test
