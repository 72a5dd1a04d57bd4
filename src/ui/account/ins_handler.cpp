/*
 * Finds the program registered to open .ins files and starts it on a given path. The file type
 * named under HKEY_CLASSES_ROOT\.ins leads to its Shell\Open\command, whose environment variables
 * are expanded. The program is everything up to the first ".exe", matched without regard to case,
 * with its quotes removed and blanks trimmed. It must be a full path.
 */
#include "ui/account/ins_handler.h"

#include <algorithm>
#include <cctype>

namespace kx {
namespace {

std::string Lower(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
  return text;
}

std::string Trimmed(const std::string& text) {
  const auto first = text.find_first_not_of(" \t");
  if (first == std::string::npos) return "";
  // The length runs from the first to the last character that is not a blank or a tab, both
  // included.
  return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

// "C:\..." or "\\server\...": a path that names its folder from the top.
bool IsFullPath(const std::string& path) {
  const bool drive = path.size() >= 3 && std::isalpha(static_cast<unsigned char>(path[0])) && path[1] == ':' &&
                     (path[2] == '\\' || path[2] == '/');
  return drive || path.starts_with("\\\\");
}

}  // namespace

std::optional<HandlerCommand> InsHandlerCommand(const Registry& registry, const Environment& environment,
                                                const std::string& path) {
  const auto file_type = registry.GetString(RegistryRoot::kClassesRoot, ".ins", "");
  if (!file_type) return std::nullopt;
  const auto command = registry.GetString(RegistryRoot::kClassesRoot, *file_type + "\\Shell\\Open\\command", "");
  if (!command) return std::nullopt;
  const std::string expanded = environment.Expand(*command);
  // For "\"C:\Program Files\Wiz\wiz.EXE\" %1" the cut ends after "EXE", dropping " %1"; removing
  // the quotes leaves C:\Program Files\Wiz\wiz.EXE, and the given path later takes the arguments'
  // place.
  const auto exe = Lower(expanded).find(".exe");
  if (exe == std::string::npos) return std::nullopt;
  std::string program = expanded.substr(0, exe + 4);
  std::erase(program, '"');
  program = Trimmed(program);
  // A bare name such as "wiz.exe" with no folder is refused, just as a command without ".exe" is.
  if (!IsFullPath(program)) return std::nullopt;
  // Quoted, so that a folder name with a blank cannot be read as a shorter program's name.
  return HandlerCommand{program, "\"" + program + "\" " + path};
}

std::unique_ptr<StartedProgram> LaunchInsFile(const Registry& registry, const Environment& environment,
                                              ProgramStarter& programs, const std::string& path) {
  const auto command = InsHandlerCommand(registry, environment, path);
  // With no usable handler this answers null, which CreateAccount reports as kNotStarted.
  if (!command) return nullptr;
  return programs.Start(command->program, command->command_line);
}

}  // namespace kx
