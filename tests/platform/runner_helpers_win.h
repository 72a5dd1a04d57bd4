#pragma once
// The Win32 test programs are also their own child processes: started with "--kx-helper MODE" they
// play a console program that the runner tests need.

#include <string>
#include <string_view>

namespace kx::test {

inline constexpr char kHelperSwitch[] = "--kx-helper";

// The command line that starts this program as the helper `mode`.
std::string HelperCommand(std::string_view mode);

// Runs a command line with every inheritable handle of this program passed on, and returns what it
// printed: the way console tools were started before only the output was handed down.
std::string RunInheritingEverything(const std::string& command_line);

// Runs the helper `mode` (with the command line's next argument, if any) and returns its exit code.
int RunHelper(std::string_view mode, std::string_view argument = {});

}  // namespace kx::test
