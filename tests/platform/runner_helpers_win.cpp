/*
 * Lets a Win32 test program act as its own child console tool. HelperCommand builds the line that
 * restarts this executable with the helper switch, and RunHelper picks a behaviour by mode name.
 * RunInheritingEverything starts a command with plain inheritance and collects its output, as a
 * contrast to the runner under test. The background mode starts a second helper whose inherited
 * handles keep the output open after the first exits.
 */
#include "platform/runner_helpers_win.h"

#include <windows.h>

#include <cstdint>
#include <cstdlib>
#include <string>

#include "platform/os_facts.h"
#include "platform/win32/win32_platform.h"
#include "platform/win_test_support.h"
#include "system/network_facts.h"

namespace kx::test {
namespace {

void Write(DWORD which, std::string_view text) {
  DWORD written = 0;
  WriteFile(GetStdHandle(which), text.data(), static_cast<DWORD>(text.size()), &written, nullptr);
}

// Starts this program again as `mode` with our standard handles, and does not wait for it.
bool StartInBackground(std::string_view mode) {
  STARTUPINFOA startup{};
  startup.cb = sizeof startup;
  startup.dwFlags = STARTF_USESTDHANDLES;
  startup.hStdOutput = GetStdHandle(STD_OUTPUT_HANDLE);
  startup.hStdError = GetStdHandle(STD_ERROR_HANDLE);
  std::string line = HelperCommand(mode);
  PROCESS_INFORMATION created{};
  // With inheritance on, the late helper holds the same output handles, so the pipe stays open
  // after this process exits.
  if (!CreateProcessA(nullptr, line.data(), nullptr, nullptr, TRUE, 0, nullptr, nullptr, &startup, &created)) {
    return false;
  }
  // Only our handles to the child are closed; it runs on unwaited.
  CloseHandle(created.hThread);
  CloseHandle(created.hProcess);
  return true;
}

}  // namespace

std::string RunInheritingEverything(const std::string& command_line) {
  SECURITY_ATTRIBUTES inheritable{sizeof inheritable, nullptr, TRUE};
  HANDLE read_end = nullptr;
  HANDLE write_end = nullptr;
  if (!CreatePipe(&read_end, &write_end, &inheritable, 0)) return {};
  // Only the read end is made private, so the child cannot hold its own pipe open.
  SetHandleInformation(read_end, HANDLE_FLAG_INHERIT, 0);
  STARTUPINFOA startup{};
  startup.cb = sizeof startup;
  startup.dwFlags = STARTF_USESTDHANDLES;
  startup.hStdOutput = write_end;
  startup.hStdError = write_end;
  std::string line = command_line;
  PROCESS_INFORMATION created{};
  // TRUE passes every inheritable handle of this process, not just the pipe; the handle probe
  // relies on this.
  const BOOL ok = CreateProcessA(nullptr, line.data(), nullptr, nullptr, TRUE, 0, nullptr, nullptr, &startup, &created);
  // Our copy of the write end must close first, or ReadFile never sees the pipe end once the child
  // exits.
  CloseHandle(write_end);
  std::string output;
  if (ok) {
    char buffer[256];
    DWORD read = 0;
    while (ReadFile(read_end, buffer, sizeof buffer, &read, nullptr) && read > 0) output.append(buffer, read);
    CloseHandle(created.hThread);
    CloseHandle(created.hProcess);
  }
  CloseHandle(read_end);
  return output;
}

std::string HelperCommand(std::string_view mode) {
  std::string line = "\"";
  // The quoted path stays one argument even when a folder has spaces.
  line.append(ThisProgramPath()).append("\" ").append(kHelperSwitch).append(" ").append(mode);
  return line;
}

int RunHelper(std::string_view mode, std::string_view argument) {
  if (mode == "quiet") return 0;
  if (mode == "sleep") {
    // A console tool that takes its time, as netsh does.
    Sleep(static_cast<DWORD>(std::strtoul(std::string(argument).c_str(), nullptr, 10)));
    Write(STD_OUTPUT_HANDLE, "slept\r\n");
    return 0;
  }
  if (mode == "handle") {
    // Whether a handle value of the parent names anything here.
    const auto value = static_cast<std::uintptr_t>(std::strtoull(std::string(argument).c_str(), nullptr, 10));
    DWORD flags = 0;
    Write(STD_OUTPUT_HANDLE, GetHandleInformation(reinterpret_cast<HANDLE>(value), &flags) ? "inherited" : "not inherited");
    return 0;
  }
  if (mode == "long") {
    // Many writes, more than one read's worth.
    for (int i = 0; i < 40; ++i) Write(STD_OUTPUT_HANDLE, "line " + std::to_string(i) + " of the long output\r\n");
    return 0;
  }
  if (mode == "stderr") {
    Write(STD_ERROR_HANDLE, "only on standard error\r\n");
    return 1;
  }
  if (mode == "background") {
    if (!StartInBackground("late")) return 1;
    Write(STD_OUTPUT_HANDLE, "early\r\n");
    return 0;
  }
  if (mode == "late") {
    Sleep(1000);
    Write(STD_OUTPUT_HANDLE, "late\r\n");
    return 0;
  }
  if (mode == "osname") {
    Write(STD_OUTPUT_HANDLE, GetOsName(Win32OsFacts()));
    return 0;
  }
  // Unknown modes exit with 3.
  return 3;
}

}  // namespace kx::test
