#pragma once
// The real system-services seams on Windows. Declarations only: no Win32 type appears here.

#include <string>

#include "platform/computer_name.h"
#include "platform/icmp_echo.h"
#include "platform/network_adapters.h"
#include "platform/network_sources.h"
#include "platform/process_runner.h"
#include "platform/shell.h"
#include "platform/system_shutdown.h"

namespace kx {

// Runs a console tool hidden, its standard output and standard error on one pipe (the only handle
// it inherits), and reads the pipe 256 bytes at a time until it breaks. The tools write in the
// console's (OEM) code page; the text is handed on in the program's (ANSI) code page, a character
// split between two reads included. Blocks the calling thread throughout.
class Win32ProcessRunner final : public ProcessRunner {
 public:
  // The tools of the system's own folder: what the shipped program uses, with no way to move it.
  Win32ProcessRunner();
  // Tests hand in the folder of their recorded tools.
  explicit Win32ProcessRunner(std::string tool_folder) : tool_folder_(std::move(tool_folder)) {}

  ConsoleRun Run(const std::string& command_line) override;
  std::string ToolFolder() const override { return tool_folder_; }

  // GetSystemDirectoryA, or the empty text (no tool then starts).
  static std::string SystemFolder();

 private:
  std::string tool_folder_;
};

// The IP helper service's network parameters.
class Win32NetworkParameters final : public NetworkParameters {
 public:
  DnsServerListing DnsServers() const override;
};

// The IP Helper service's adapter list (GetAdaptersAddresses).
class Win32NetworkAdapters final : public NetworkAdapters {
 public:
  std::vector<NetworkAdapter> List() const override;
};

// The socket service's host name and blocking host look-up; each call starts and stops the socket
// service around itself, so that it works whoever else uses the service.
class Win32HostAddresses final : public HostAddresses {
 public:
  std::optional<std::string> LocalHostName() override;
  std::vector<std::string> AddressesOf(const std::string& host_name) override;
};

class Win32ComputerName final : public ComputerName {
 public:
  std::optional<std::string> Read() const override;
};

class Win32SystemShutdown final : public SystemShutdown {
 public:
  bool EnableShutdownPrivilege() override;
  bool ForceRestart() override;
};

class Win32Shell final : public Shell {
 public:
  bool Open(const std::string& target, WindowShow show) override;
};

// IcmpSendEcho, one handle per echo.
class Win32IcmpEcho final : public IcmpEcho {
 public:
  EchoReply SendEcho(std::uint32_t address, const std::string& request_data, std::uint32_t timeout_ms) override;
};

}  // namespace kx
