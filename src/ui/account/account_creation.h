#pragma once
// "Create Account": the connection-settings file written to the temporary folder under a drawn
// name and handed to the registered connection wizard.

#include <string>

#include "ui/account/connection_settings.h"
#include "ui/account/handed_files.h"
#include "ui/chrome/window_context.h"

namespace kx {

inline constexpr char kFieldsMissingMessage[] = "Username, Password and Phone Number must be specified.";
inline constexpr char kWizardErrorMessage[] = "Unable to start connection wizard. An error occurred";

enum class CreateOutcome {
  kFieldsMissing,  // nothing written
  kNotWritten,     // the file could not be made or filled
  kNotStarted,     // no wizard registered, or it did not start
  kStarted,        // the wizard has the file
};

// The file's name: the temporary folder, a number drawn from 0 to 99999, ".ins".
std::string DrawSettingsFileName(const WindowContext& context);

// Writes the file and starts the wizard on its short path. A started wizard's file is held by
// `handed` until the wizard ends; in every other case the file is gone again when this returns.
CreateOutcome CreateAccount(WindowContext& context, const AccountFields& fields, HandedFiles& handed);

}  // namespace kx
