// The registered ".ins" handler's command, from the registry as the system's file types leave it.

#include "ui/account/ins_handler.h"

#include <gtest/gtest.h>

#include "support/fake_handover_platform.h"
#include "support/fake_platform.h"

namespace kx::test {
namespace {

// The path handed in; it appears unquoted at the end of each expected command line.
constexpr char kPath[] = "C:\\DOCUME~1\\ann\\LOCALS~1\\Temp\\4242.ins";

TEST(InsHandler, CommandFromTheRegisteredHandler) {
  struct Case {
    const char* what;
    const char* command;  // the file type's open command; null: no handler registered
    std::optional<HandlerCommand> expected;
  };
  const std::string wizard = "C:\\Program Files\\Internet Explorer\\Connection Wizard\\isignup.exe";
  const Case cases[] = {
      {"quoted path with blanks and a quoted placeholder",
       "\"C:\\Program Files\\Internet Explorer\\Connection "
       "Wizard\\isignup.exe\" \"%1\"",
       HandlerCommand{wizard, "\"" + wizard + "\" " + kPath}},
      {"an environment variable, the extension in capitals",
       "%ProgramFiles%\\Internet Explorer\\Connection "
       "Wizard\\ISIGNUP.EXE %1",
       HandlerCommand{
           "C:\\Program Files\\Internet Explorer\\Connection Wizard\\ISIGNUP.EXE",
           "\"C:\\Program Files\\Internet Explorer\\Connection Wizard\\ISIGNUP.EXE\" " + std::string(kPath)}},
      {"a program that is no .exe", "C:\\WINDOWS\\signup.com %1", std::nullopt},
      {"a program named without its folder", "isignup.exe %1", std::nullopt},
      {"a file type without an open command", "", std::nullopt},
      {"no handler at all", nullptr, std::nullopt},
  };
  FakeEnvironment environment;
  environment.variables["PROGRAMFILES"] = "C:\\Program Files";
  for (const Case& c : cases) {
    // A fresh registry per case, so no case sees an earlier case's keys.
    FakeRegistry registry;
    if (c.command != nullptr) {
      registry.SetString(RegistryRoot::kClassesRoot, ".ins", "", "x-internet-signup");
      // An empty command registers the file type without an open command.
      if (*c.command != '\0') {
        registry.SetString(RegistryRoot::kClassesRoot, "x-internet-signup\\Shell\\Open\\command", "", c.command);
      }
    }
    const auto command = InsHandlerCommand(registry, environment, kPath);
    ASSERT_EQ(command.has_value(), c.expected.has_value()) << c.what;
    // Presence was already asserted equal, so only commands that exist are compared.
    if (!command) continue;
    EXPECT_EQ(command->program, c.expected->program) << c.what;
    EXPECT_EQ(command->command_line, c.expected->command_line) << c.what;
  }
}

// Launching starts the program by its unquoted full path and returns it with a nonzero task id;
// when the starter refuses, it returns null.
TEST(InsHandler, LaunchStartsTheProgramByItsFullPath) {
  FakeRegistry registry;
  registry.SetString(RegistryRoot::kClassesRoot, ".ins", "", "x-internet-signup");
  registry.SetString(RegistryRoot::kClassesRoot, "x-internet-signup\\Shell\\Open\\command", "",
                     "\"C:\\Program Files\\Wizard\\w.exe\" %1");
  FakeEnvironment environment;
  FakeProgramStarter programs;
  const auto started = LaunchInsFile(registry, environment, programs, kPath);
  ASSERT_NE(started, nullptr);
  EXPECT_NE(started->TaskId(), 0u);
  ASSERT_EQ(programs.started.size(), 1u);
  EXPECT_EQ(programs.started[0].program, "C:\\Program Files\\Wizard\\w.exe");
  programs.refuse = true;
  EXPECT_EQ(LaunchInsFile(registry, environment, programs, kPath), nullptr);
}

}  // namespace
}  // namespace kx::test
