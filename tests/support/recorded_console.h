#pragma once
// Recorded outputs of the console network tools ("ipconfig.exe", "netsh.exe", "ping.exe") of the
// English Windows 95/98/ME, 2000, XP and 10/11, of German, French and Spanish XP and 10, and of a
// few broken systems, grouped into scenarios: one scenario answers every command line a tool may be
// given on one machine. The localized machines also record what the system's own services answer
// there (MachineFacts), since their tools' words cannot be read.
//
// The same tables feed the rule tests, the native stand-in runner below, and the small recorded
// tool programs (tools/recorded) that tests place beside a Windows program under Wine.

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/network_adapters.h"
#include "platform/process_runner.h"

namespace kx::recorded {

inline constexpr char kScenarioVariable[] = "KX_RECORDED_SCENARIO";
inline constexpr char kDefaultScenario[] = "xp";

struct Reply {
  std::string text;  // UTF-8, with the tools' own CR LF line ends
  bool to_standard_error = false;
  int exit_code = 0;
  bool tool_exists = true;  // false: the scenario's system has no such tool
};

// A recording by name ("xp/ipconfig", "win10/ping-2of4", ...), with CR LF line ends. Ping
// recordings name their host: `host` fills it in (a name is shown with a documentation address).
// Unknown names give nullopt.
std::optional<std::string> Recording(std::string_view name, std::string_view host = "192.168.1.1");

// Every recording's name.
std::vector<std::string_view> RecordingNames();

// What `tool` ("ipconfig", "netsh" or "ping", any case, ".exe" optional) prints for `arguments`
// (the command line after the program name, blanks before it removed) in `scenario`. Unknown
// scenarios give nullopt.
std::optional<Reply> Answer(std::string_view scenario, std::string_view tool, std::string_view arguments);

std::vector<std::string_view> ScenarioNames();

// What the system's services say on a scenario's machine, agreeing with what its tools print.
struct MachineFacts {
  std::vector<NetworkAdapter> adapters;  // the IP Helper's adapter list
  std::vector<std::string> dns_servers;  // the network parameters' DNS server list
  // The names the machine's resolver knows (its own host name among them), each with its address.
  std::vector<std::pair<std::string, std::string>> names;
  // The addresses that answer echoes, each with how many of every four it answers; the others
  // answer none.
  std::vector<std::pair<std::string, int>> echoes;
};

// The facts of a scenario, or of the system it builds on; nullopt where none are recorded (the
// English systems, whose tools say it all).
std::optional<MachineFacts> Facts(std::string_view scenario);

// The same tools without processes: answers a command line from a scenario the way the recorded
// programs would. A program that the scenario's system lacks, or an unknown tool, does not start.
// Keeps every command line it was given.
class RecordedConsoleRunner : public ProcessRunner {
 public:
  explicit RecordedConsoleRunner(std::string scenario = kDefaultScenario) : scenario_(std::move(scenario)) {}
  ConsoleRun Run(const std::string& command_line) override;
  std::string ToolFolder() const override { return "C:\\WINDOWS\\system32"; }

  const std::vector<std::string>& commands() const { return commands_; }
  void set_scenario(std::string scenario) { scenario_ = std::move(scenario); }

 private:
  std::string scenario_;
  std::vector<std::string> commands_;
};

}  // namespace kx::recorded
