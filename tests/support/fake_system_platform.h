#pragma once
// Fakes of the system-services seams: the process runner, the network sources, the computer name
// and the shutdown. Plain state that a test sets and reads back.

#include <deque>
#include <map>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "platform/computer_name.h"
#include "platform/icmp_echo.h"
#include "platform/network_adapters.h"
#include "platform/network_sources.h"
#include "platform/process_runner.h"
#include "platform/shell.h"
#include "platform/system_shutdown.h"

namespace kx::test {

// Answers each command line with the output set for it (exit code 0 unless set), and "could not
// start" for any other. Keeps every command line in the order run.
class FakeProcessRunner : public ProcessRunner {
 public:
  ConsoleRun Run(const std::string& command_line) override;
  std::string ToolFolder() const override { return "C:\\WINDOWS\\system32"; }

  std::map<std::string, std::string> outputs;
  std::map<std::string, std::uint32_t> exit_codes;
  std::vector<std::string> commands;
};

class FakeNetworkParameters : public NetworkParameters {
 public:
  DnsServerListing DnsServers() const override { return listing; }
  DnsServerListing listing{kNetworkBufferOverflow, kNetworkSuccess, {"192.168.1.1"}};
};

class FakeNetworkAdapters : public NetworkAdapters {
 public:
  std::vector<NetworkAdapter> List() const override { return adapters; }
  std::vector<NetworkAdapter> adapters;
};

class FakeHostAddresses : public HostAddresses {
 public:
  std::optional<std::string> LocalHostName() override { return host_name; }
  std::vector<std::string> AddressesOf(const std::string& name) override;

  std::optional<std::string> host_name = "PC-1";
  std::map<std::string, std::vector<std::string>> hosts;  // name -> raw address bytes
  std::vector<std::string> looked_up;
};

class FakeComputerName : public ComputerName {
 public:
  std::optional<std::string> Read() const override { return name; }
  std::optional<std::string> name = "PC-1";
};

// Records what was asked of it; never restarts anything.
class FakeSystemShutdown : public SystemShutdown {
 public:
  bool EnableShutdownPrivilege() override;
  bool ForceRestart() override;

  bool privilege_available = true;
  bool restart_accepted = true;
  bool privilege_enabled = false;
  int privilege_requests = 0;
  int restart_requests = 0;
  // Restart requests made while the privilege was not enabled: a real system refuses them.
  int restarts_without_privilege = 0;
};

// Records what was opened; opens nothing.
class FakeShell : public Shell {
 public:
  bool Open(const std::string& target, WindowShow show) override {
    opened.push_back({target, show});
    return accept;
  }
  std::vector<std::pair<std::string, WindowShow>> opened;
  bool accept = true;
};

// Answers echoes from a script: the next reply queued for the address; else, for an address given
// a share, an answer or a timeout by that share; else a timeout. Keeps every request. Safe to call
// from a worker thread.
class FakeIcmpEcho : public IcmpEcho {
 public:
  EchoReply SendEcho(std::uint32_t address, const std::string& request_data, std::uint32_t timeout_ms) override;

  // Queues a reply for `address`.
  void Answer(std::uint32_t address, EchoReply reply);
  // From now on `address` answers the first `answered` echoes of every four, as a host on a lossy
  // line does (4: every echo; 0: none).
  void AnswerShare(std::uint32_t address, int answered);
  struct Request {
    std::uint32_t address;
    std::string data;
    std::uint32_t timeout_ms;
  };
  std::vector<Request> Requests() const;

 private:
  mutable std::mutex mutex_;
  std::map<std::uint32_t, std::deque<EchoReply>> replies_;
  struct Share {
    int answered = 0;
    int sent = 0;
  };
  std::map<std::uint32_t, Share> shares_;
  std::vector<Request> requests_;
};

// An IPv4 dotted quad in network byte order, as the echo service takes it; 0 for anything else.
std::uint32_t EchoAddress(std::string_view dotted);

}  // namespace kx::test
