/*
 * Runs the start-up checks in a fixed order and gathers the start-up values, showing a message box
 * and ending early at the first check that fails. The order is: seed the random source, load and
 * parse the configuration block, work out the unique ID and answer "/id", decipher the INI text,
 * check the browser, check administrator rights, write the temporary INI file and read the
 * required values back from it. ArgumentTextOf gives Main its argument text, and EndIfLastWindow
 * removes the INI file that Main wrote.
 */
#include "startup/start_sequence.h"

#include <algorithm>
#include <cctype>

#include "startup/config_block.h"
#include "startup/config_reader.h"
#include "startup/system_checks.h"

namespace kx {
namespace {

std::string Lower(std::string_view s) {
  std::string out(s);
  std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return out;
}

// Returns a default StartResult, so the outcome is kRefused and every start-up value is empty,
// whatever Main had already set.
StartResult Refuse(const StartupPlatform& p, const std::string& text, std::uint32_t icon) {
  p.boxes.Show(text, kApplicationTitle, kMbOk | icon | kMbSetForeground);
  return {};
}

}  // namespace

StartResult Main(const StartupPlatform& p, std::string_view argument_text) {
  StartResult result;
  StartupValues& v = result.values;
  // The same second of the day always gives the same sequence of draws.
  v.random.seed(static_cast<std::uint32_t>(SecondsSinceMidnight(p.clock.Now())));

  // A resource that cannot be loaded is passed on as empty text, and ParseConfigBlock decides what
  // that means.
  const std::string block = p.resources.Load(std::string(kConfigResourceType), kConfigResourceId).value_or("");
  const ConfigBlock parsed = ParseConfigBlock(block);
  if (parsed.status == BlockStatus::kCorrupt) return Refuse(p, kCorruptMessage, kMbIconError);
  if (parsed.status == BlockStatus::kUnconfigured) return Refuse(p, kUnconfiguredMessage, kMbIconWarning);

  // The ID is worked out before any system check, so "/id" still answers on a machine without the
  // browser or without administrator rights.
  v.unique_id = UniqueId(parsed.identifier);
  // The whole argument must match, in any case: "/ID" is the option, but "/id x" and "/id " are
  // not.
  if (Lower(argument_text) == "/id") {
    p.boxes.Show(kUniqueIdMessage + v.unique_id, kApplicationTitle, kMbOk | kMbIconInformation | kMbSetForeground);
    result.outcome = StartOutcome::kShowedId;
    return result;
  }

  // Deciphering waits until after the "/id" answer, which needs only the identifier.
  const std::string ini_text = DecipherConfigBlock(parsed.identifier, parsed.payload);

  if (!HasIE5OrLater(p.os)) return Refuse(p, kBrowserMessage, kMbIconWarning);

  // Writing a machine-wide value is the application's test of administrator rights.
  if (p.registry.SetDword(RegistryRoot::kLocalMachine, kMarkerKey, kMarkerPrefix + v.unique_id, 1,
                          kKeyAllButRead) != kRegistrySuccess) {
    return Refuse(p, kAdministratorMessage, kMbIconWarning);
  }

  // GetTempDirectory ends in a backslash, so "C:\Temp\" and ID "ab12" give "C:\Temp\ab12.ini".
  v.ini_path = GetTempDirectory(p.os) + v.unique_id + ".ini";
  // The appended CRLF ends the last line of the INI text.
  if (!p.files.WriteAll(v.ini_path, ini_text + "\r\n")) {
    return Refuse(p, kTempFileMessage + v.ini_path + ".", kMbIconError);
  }

  const ConfigReader config(p.files, v.ini_path);
  // A size such as "640,480" passes; a value with no comma, the empty text included, refuses the
  // start.
  if (config.ReadConfigValue("skinning", "window1wh").find(',') == std::string::npos) {
    return Refuse(p, kInvalidConfigMessage, kMbIconError);
  }
  v.heading_prefix = config.ReadConfigValue("Kestrix Branding", "HeadingPrefix");
  v.dns_resolution_host = config.ReadConfigValue("Connection Tools", "DNSResolutionHost");
  v.isp_server = config.ReadConfigValue("Connection Tools", "ISPServer");
  // HeadingPrefix may be empty; the two connection values may not.
  if (v.isp_server.empty() || v.dns_resolution_host.empty()) return Refuse(p, kMissingConfigMessage, kMbIconError);

  result.outcome = StartOutcome::kStarted;
  return result;
}

// For `"C:\Program Files\k.exe" /id` the scan skips past the closing quote and the blank and
// returns "/id". A quote that is never closed uses up the whole line, so the result is empty.
std::string ArgumentTextOf(std::string_view command_line) {
  std::size_t i = 0;
  while (i < command_line.size() && (command_line[i] == ' ' || command_line[i] == '\t')) ++i;
  if (i < command_line.size() && command_line[i] == '"') {
    const auto close = command_line.find('"', i + 1);
    i = close == std::string_view::npos ? command_line.size() : close + 1;
  } else {
    while (i < command_line.size() && command_line[i] != ' ' && command_line[i] != '\t') ++i;
  }
  while (i < command_line.size() && (command_line[i] == ' ' || command_line[i] == '\t')) ++i;
  return std::string(command_line.substr(i));
}

bool EndIfLastWindow(int loaded_windows, Files& files, const std::string& ini_path) {
  // The count includes the window being unloaded, so 2 means another window stays open.
  if (loaded_windows > 1) return false;
  files.Delete(ini_path);  // a missing file is no error
  return true;
}

}  // namespace kx
