/*
 * Builds the connection-settings file and starts the wizard on it. It checks the three dial-up
 * fields, writes the template under a drawn temporary name, fills it through the profile writer,
 * and launches the registered handler on the file's 8.3 path. Every failure after the file is
 * written deletes it before returning, so only a started wizard leaves a file behind. That file
 * then passes to the HandedFiles keeper.
 */
#include "ui/account/account_creation.h"

#include <random>

#include "startup/system_checks.h"
#include "ui/account/ins_handler.h"

namespace kx {

std::string DrawSettingsFileName(const WindowContext& context) {
  std::uniform_int_distribution<int> draw(0, 99999);
  // Only 100000 names can be drawn, so a repeat overwrites an earlier file; HandedFiles keeps such
  // a path while any live program still holds it.
  return GetTempDirectory(context.os) + std::to_string(draw(context.values.random)) + ".ins";
}

CreateOutcome CreateAccount(WindowContext& context, const AccountFields& fields, HandedFiles& handed) {
  if (fields.dialup_user.empty() || fields.dialup_password.empty() || fields.phone.empty()) {
    return CreateOutcome::kFieldsMissing;
  }
  const std::string path = DrawSettingsFileName(context);
  const auto settings_template = context.resources.Load(kInsTemplateType, kInsTemplateId);
  if (!settings_template || !context.files.WriteAll(path, *settings_template + "\r\n")) {
    context.files.Delete(path);
    return CreateOutcome::kNotWritten;
  }
  // The wizard gets the 8.3 form: the command line has no room for a blank in the file's path.
  const std::string short_path = context.short_paths.ShortPathOf(path);
  const ConfigReader config(context.files, context.values.ini_path);
  if (short_path.empty() || !WriteConnectionSettings(context.profile_writer, short_path, fields, config)) {
    context.files.Delete(path);
    return CreateOutcome::kNotWritten;
  }
  auto wizard = LaunchInsFile(context.registry, context.environment, context.programs, short_path);
  if (!wizard) {
    context.files.Delete(path);
    return CreateOutcome::kNotStarted;
  }
  handed.Hold(path, std::move(wizard));
  return CreateOutcome::kStarted;
}

}  // namespace kx
