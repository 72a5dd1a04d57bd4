#pragma once
// The start routine: reads the configuration block, enforces the start conditions in their fixed
// order, writes the temporary INI file and yields the start-up values. Showing the launcher is the
// caller's part, so that this runs the same with real and fake platforms.

#include <random>
#include <string>
#include <string_view>

#include "platform/clock.h"
#include "platform/files.h"
#include "platform/message_box.h"
#include "platform/os_facts.h"
#include "platform/registry.h"
#include "platform/resources.h"

namespace kx {

inline constexpr char kApplicationTitle[] = "Kestrix";
inline constexpr char kConfigResourceType[] = "STARFILE";
inline constexpr int kConfigResourceId = 103;
inline constexpr char kMarkerKey[] = "SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Explorer";
inline constexpr char kMarkerPrefix[] = "kestrix";

inline constexpr char kCorruptMessage[] = "This file appears to be corrupt !!";
inline constexpr char kUnconfiguredMessage[] = "This Kestrix EXE has not had its configuration applied to it yet.";
inline constexpr char kUniqueIdMessage[] = "This Kestrix EXE has a unique ID of ";
inline constexpr char kBrowserMessage[] = "This application requires Internet Explorer 5 or later to be installed !!";
inline constexpr char kAdministratorMessage[] = "This program requires Administrator Privilege to run !!";
inline constexpr char kInvalidConfigMessage[] = "Invalid Kestrix Configuration.";
// Our own: the original said nothing when the temporary file could not be written.
inline constexpr char kTempFileMessage[] = "Unable to write the program configuration to ";
inline constexpr char kMissingConfigMessage[] =
    "Unable to load program configuration !!\r\nPlease contact your ISP's technical support.";

// The process-wide values that start-up sets once.
struct StartupValues {
  std::string unique_id;
  std::string ini_path;
  std::string heading_prefix;
  std::string dns_resolution_host;
  std::string isp_server;
  // Seeded from the seconds since midnight; the Account Creator draws file names from it. Drawing
  // changes none of the values the windows read, so it may happen through a const reference.
  mutable std::minstd_rand random;
};

struct StartupPlatform {
  const ExecutableResources& resources;
  Registry& registry;
  const OsFacts& os;
  Files& files;
  MessageBoxes& boxes;
  const Clock& clock;
};

enum class StartOutcome {
  kRefused,    // a message was shown; the application ends
  kShowedId,   // "/id" answered; the application ends
  kStarted,    // the launcher is to be shown
};

struct StartResult {
  StartOutcome outcome = StartOutcome::kRefused;
  StartupValues values;
};

StartResult Main(const StartupPlatform& platform, std::string_view argument_text);

// The argument text of a full command line: what follows the program's name (quoted or not) and
// the blanks after it. Trailing blanks are kept: "/id " is not the option.
std::string ArgumentTextOf(std::string_view command_line);

// Run at the end of every main window's unload with the count of loaded windows, the one being
// unloaded included. At 1 or less it deletes the INI file and answers true: end the application.
bool EndIfLastWindow(int loaded_windows, Files& files, const std::string& ini_path);

}  // namespace kx
