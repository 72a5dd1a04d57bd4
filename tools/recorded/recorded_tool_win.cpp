// A stand-in for one of the system's console network tools. It prints the recorded output that
// the scenario named by KX_RECORDED_SCENARIO ("xp" when unset) gives for its command line, in the
// console's code page and with the tool's exit code, as the real tool would. Built once per tool
// name; placed beside a program under test, the system's program search finds it before the real
// one. With KX_RECORDED_LOG naming a file, it also appends a line to it: the tool's name and its
// arguments, so that a test outside the program can read which commands it ran, in order.

#include <windows.h>

#include <string>

#include "support/recorded_console.h"

#ifndef KX_RECORDED_TOOL
#error "KX_RECORDED_TOOL names the tool this program stands in for"
#endif

namespace {

std::string Encoded(const std::wstring& wide, UINT code_page) {
  if (wide.empty()) return {};
  const int size = static_cast<int>(wide.size());
  const int length = WideCharToMultiByte(code_page, 0, wide.data(), size, nullptr, 0, nullptr, nullptr);
  std::string text(static_cast<std::size_t>(length > 0 ? length : 0), '\0');
  if (length > 0) WideCharToMultiByte(code_page, 0, wide.data(), size, text.data(), length, nullptr, nullptr);
  return text;
}

std::wstring Decoded(const std::string& text, UINT code_page) {
  if (text.empty()) return {};
  const int size = static_cast<int>(text.size());
  const int length = MultiByteToWideChar(code_page, 0, text.data(), size, nullptr, 0);
  std::wstring wide(static_cast<std::size_t>(length > 0 ? length : 0), L'\0');
  if (length > 0) MultiByteToWideChar(code_page, 0, text.data(), size, wide.data(), length);
  return wide;
}

// What follows the program name on our own command line, blanks before it removed.
std::wstring ArgumentText() {
  std::wstring_view line = GetCommandLineW();
  std::size_t i = 0;
  if (!line.empty() && line[0] == L'"') {
    const auto close = line.find(L'"', 1);
    i = close == std::wstring_view::npos ? line.size() : close + 1;
  } else {
    while (i < line.size() && line[i] != L' ' && line[i] != L'\t') ++i;
  }
  while (i < line.size() && (line[i] == L' ' || line[i] == L'\t')) ++i;
  return std::wstring(line.substr(i));
}

std::string Scenario() {
  wchar_t value[256] = {};
  const DWORD n = GetEnvironmentVariableW(L"KX_RECORDED_SCENARIO", value, 256);
  if (n == 0 || n >= 256) return kx::recorded::kDefaultScenario;
  return Encoded(value, CP_UTF8);
}

// Appends "tool.exe arguments" and CR LF, in UTF-8, when the environment names a log.
void LogCommandLine(const std::wstring& arguments) {
  wchar_t path[1024] = {};
  const DWORD n = GetEnvironmentVariableW(L"KX_RECORDED_LOG", path, 1024);
  if (n == 0 || n >= 1024) return;
  const HANDLE log = CreateFileW(path, FILE_APPEND_DATA, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_ALWAYS,
                                 FILE_ATTRIBUTE_NORMAL, nullptr);
  if (log == INVALID_HANDLE_VALUE) return;
  std::string line = std::string(KX_RECORDED_TOOL) + ".exe";
  if (!arguments.empty()) line += " " + Encoded(arguments, CP_UTF8);
  line += "\r\n";
  DWORD written = 0;
  WriteFile(log, line.data(), static_cast<DWORD>(line.size()), &written, nullptr);
  CloseHandle(log);
}

void Write(DWORD which, const std::string& bytes) {
  const HANDLE out = GetStdHandle(which);
  std::size_t done = 0;
  while (done < bytes.size()) {
    DWORD written = 0;
    if (!WriteFile(out, bytes.data() + done, static_cast<DWORD>(bytes.size() - done), &written, nullptr) ||
        written == 0) {
      return;
    }
    done += written;
  }
}

}  // namespace

int main() {
  const std::string scenario = Scenario();
  const std::wstring arguments = ArgumentText();
  LogCommandLine(arguments);
  const auto reply = kx::recorded::Answer(scenario, KX_RECORDED_TOOL, Encoded(arguments, CP_UTF8));
  if (!reply) {
    Write(STD_ERROR_HANDLE, "No recorded scenario \"" + scenario + "\".\r\n");
    return 2;
  }
  // Like the real tools: the console's output code page, the OEM one when there is no console.
  UINT code_page = GetConsoleOutputCP();
  if (code_page == 0) code_page = GetOEMCP();
  Write(reply->to_standard_error ? STD_ERROR_HANDLE : STD_OUTPUT_HANDLE,
        Encoded(Decoded(reply->text, CP_UTF8), code_page));
  return reply->exit_code;
}
