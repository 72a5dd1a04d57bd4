#pragma once
// Handing a connection-settings file to the program the system has registered for ".ins" files
// (the connection wizard).

#include <memory>
#include <optional>
#include <string>

#include "platform/environment.h"
#include "platform/program_starter.h"
#include "platform/registry.h"

namespace kx {

struct HandlerCommand {
  std::string program;       // full path of the handler's executable
  std::string command_line;  // the program quoted, one blank, the file
};

// The registered handler's command for `path`: the ".ins" file type's open command, its
// environment variables expanded, cut after its first ".exe", double quotes removed. Nullopt when
// no handler is registered, its command names no ".exe" program, or the program is not named by a
// full path (this program runs elevated: nothing is started through the search order).
std::optional<HandlerCommand> InsHandlerCommand(const Registry& registry, const Environment& environment,
                                                const std::string& path);

// Starts the registered handler on `path` (a short path: it goes on the command line unquoted).
// Null when there is none or it cannot start.
std::unique_ptr<StartedProgram> LaunchInsFile(const Registry& registry, const Environment& environment,
                                              ProgramStarter& programs, const std::string& path);

}  // namespace kx
