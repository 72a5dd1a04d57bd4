#include <windows.h>

#include <vector>

#include "platform/win32/console_text_win.h"
#include "platform/win32/system_platform_win.h"
#include "platform/win32/unique_handle_win.h"

namespace kx {
namespace {

constexpr DWORD kReadSize = 256;

// Reads until the pipe breaks, that is until every process holding its write end has closed it.
// The console tools write in the OEM code page, not the ANSI one: decoding their bytes as ANSI
// would garble names such as "Réseau local", which then no longer match when handed back to netsh.
std::string CollectOutput(HANDLE read_end) {
  ConsoleTextDecoder decoder(ConsoleCodePage(), ProgramCodePage());
  std::string text;
  char buffer[kReadSize];
  for (;;) {
    DWORD read = 0;
    const BOOL ok = ReadFile(read_end, buffer, kReadSize, &read, nullptr);
    text += decoder.Feed(std::string_view(buffer, read));
    if (!ok) break;
  }
  text += decoder.Finish();
  return text;
}

}  // namespace

std::string Win32ProcessRunner::Run(const std::string& command_line) {
  SECURITY_ATTRIBUTES inheritable{};
  inheritable.nLength = sizeof inheritable;
  inheritable.lpSecurityDescriptor = nullptr;
  inheritable.bInheritHandle = TRUE;

  win32::UniqueKernelHandle read_end;
  win32::UniqueKernelHandle write_end;
  if (!CreatePipe(read_end.out(), write_end.out(), &inheritable, 0)) return {};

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
  if (!CreateProcessA(nullptr, line.data(), &inheritable, &inheritable, TRUE, NORMAL_PRIORITY_CLASS, nullptr,
                      nullptr, &startup, &created)) {
    return {};
  }
  const win32::UniqueKernelHandle process(created.hProcess);
  const win32::UniqueKernelHandle thread(created.hThread);
  // Our copy of the write end must go at once: the pipe breaks only when the last writer is gone.
  write_end.reset();
  return CollectOutput(read_end.get());
}

}  // namespace kx
