#pragma once
// Recorded outputs of the console network tools ("ipconfig.exe", "netsh.exe", "ping.exe") of the
// English Windows 95/98/ME, 2000, XP and 10/11, plus a few localized and broken systems, grouped
// into scenarios: one scenario answers every command line a tool may be given on one machine.
//
// The same tables feed the rule tests, the native stand-in runner below, and the small recorded
// tool programs (tools/recorded) that tests place beside a Windows program under Wine.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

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
