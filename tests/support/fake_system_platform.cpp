/*
 * Implements the call-recording fakes: each call first records what it was asked, then answers
 * from the maps and flags a test has set. The echo fake guards its reply queues, shares and
 * request log with one mutex, so a worker thread may send echoes while the test reads Requests().
 * EchoAddress turns dotted text into the form its maps are keyed by.
 */
#include "support/fake_system_platform.h"

#include <cstring>

namespace kx::test {

ConsoleRun FakeProcessRunner::Run(const std::string& command_line) {
  commands.push_back(command_line);
  const auto it = outputs.find(command_line);
  // With no output set for the line, the default ConsoleRun comes back, and an exit code set
  // without an output is never returned.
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
  // Once enabled, the privilege stays enabled even if privilege_available is cleared later.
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
  // A queued reply wins over a share and does not advance the share's count.
  auto& queued = replies_[address];
  if (queued.empty()) {
    const auto share = shares_.find(address);
    // The count covers every echo sent to the address: with answered 2, echoes 0 and 1 of each
    // four answer and echoes 2 and 3 time out.
    if (share != shares_.end() && share->second.sent++ % 4 < share->second.answered) {
      EchoReply answer;
      answer.address = address;
      answer.round_trip_ms = 1;
      answer.data_size = static_cast<std::uint16_t>(request_data.size());
      answer.data = request_data;
      return answer;
    }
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

void FakeIcmpEcho::AnswerShare(std::uint32_t address, int answered) {
  std::lock_guard lock(mutex_);
  shares_[address] = Share{answered, 0};
}

std::vector<FakeIcmpEcho::Request> FakeIcmpEcho::Requests() const {
  std::lock_guard lock(mutex_);
  return requests_;
}

std::uint32_t EchoAddress(std::string_view dotted) {
  unsigned char bytes[4] = {};
  std::size_t part = 0;
  unsigned value = 0;
  bool digits = false;
  for (std::size_t i = 0; i <= dotted.size(); ++i) {
    // A '.' past the end stores the last part through the same branch as the others.
    const char c = i < dotted.size() ? dotted[i] : '.';
    if (c >= '0' && c <= '9' && value <= 255) {
      value = value * 10 + static_cast<unsigned>(c - '0');
      digits = true;
    } else if (c == '.' && digits && value <= 255 && part < 4) {
      bytes[part++] = static_cast<unsigned char>(value);
      value = 0;
      digits = false;
    } else {
      // Anything else ends the parse with 0, such as a fifth part, an empty part as in "1..2", a
      // value past 255, or any other character.
      return 0;
    }
  }
  if (part != 4) return 0;
  std::uint32_t address = 0;
  std::memcpy(&address, bytes, sizeof address);
  return address;
}

}  // namespace kx::test
