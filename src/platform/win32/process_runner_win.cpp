#include <vector>

#include "platform/win32/console_text_win.h"
#include "platform/win32/console_tool_win.h"
#include "platform/win32/system_platform_win.h"

namespace kx {
namespace {

constexpr DWORD kReadSize = 256;

}  // namespace

std::optional<RunningConsoleTool> RunningConsoleTool::Start(const std::string& command_line) {
  SECURITY_ATTRIBUTES inheritable{};
  inheritable.nLength = sizeof inheritable;
  inheritable.lpSecurityDescriptor = nullptr;
  inheritable.bInheritHandle = TRUE;

  RunningConsoleTool tool;
  win32::UniqueKernelHandle write_end;
  if (!CreatePipe(tool.read_end_.out(), write_end.out(), &inheritable, 0)) return std::nullopt;

  STARTUPINFOA startup{};
  startup.cb = sizeof startup;
  startup.dwFlags = STARTF_USESHOWWINDOW | STARTF_USESTDHANDLES;
  startup.wShowWindow = SW_HIDE;
  startup.hStdInput = nullptr;
  startup.hStdOutput = write_end.get();
  startup.hStdError = write_end.get();

  // CreateProcessA may write into the command line it is given.
  std::vector<char> line(command_line.begin(), command_line.end());
  line.push_back('\0');
  PROCESS_INFORMATION created{};
  if (!CreateProcessA(nullptr, line.data(), &inheritable, &inheritable, TRUE, NORMAL_PRIORITY_CLASS, nullptr, nullptr,
                      &startup, &created)) {
    return std::nullopt;
  }
  tool.process_ = win32::UniqueKernelHandle(created.hProcess);
  tool.thread_ = win32::UniqueKernelHandle(created.hThread);
  // Our copy of the write end goes at once (here, with `write_end`): the pipe breaks only when the
  // last writer is gone.
  return tool;
}

// The console tools write in the OEM code page, not the ANSI one: decoding their bytes as ANSI
// would garble names such as "Réseau local", which then no longer match when handed back to netsh.
std::string RunningConsoleTool::ReadOutput() {
  ConsoleTextDecoder decoder(ConsoleCodePage(), ProgramCodePage());
  std::string text;
  char buffer[kReadSize];
  for (;;) {
    DWORD read = 0;
    const BOOL ok = ReadFile(read_end_.get(), buffer, kReadSize, &read, nullptr);
    text += decoder.Feed(std::string_view(buffer, read));
    if (!ok) break;
  }
  text += decoder.Finish();
  return text;
}

std::string Win32ProcessRunner::Run(const std::string& command_line) {
  auto tool = RunningConsoleTool::Start(command_line);
  return tool ? tool->ReadOutput() : std::string();
}

}  // namespace kx
