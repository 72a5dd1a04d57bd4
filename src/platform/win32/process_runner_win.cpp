#include <cctype>
#include <utility>
#include <vector>

#include "platform/win32/console_text_win.h"
#include "platform/win32/console_tool_win.h"
#include "platform/win32/system_platform_win.h"

namespace kx {
namespace {

constexpr DWORD kReadSize = 256;

bool IsBlank(char c) {
  return c == ' ' || c == '\t';
}

// Where the program's name ends in the command line and what it is (quotes removed).
std::pair<std::string, std::size_t> ProgramToken(const std::string& line) {
  std::size_t i = 0;
  while (i < line.size() && IsBlank(line[i])) ++i;
  if (i < line.size() && line[i] == '"') {
    const auto close = line.find('"', i + 1);
    if (close == std::string::npos) return {line.substr(i + 1), line.size()};
    return {line.substr(i + 1, close - i - 1), close + 1};
  }
  std::size_t end = i;
  while (end < line.size() && !IsBlank(line[end])) ++end;
  return {line.substr(i, end - i), end};
}

bool IsAbsolutePath(const std::string& path) {
  const bool drive = path.size() >= 3 && std::isalpha(static_cast<unsigned char>(path[0])) && path[1] == ':' &&
                     (path[2] == '\\' || path[2] == '/');
  const bool unc = path.size() >= 2 && path[0] == '\\' && path[1] == '\\';
  return drive || unc;
}

// Owns an attribute list naming the one handle a child may inherit.
class InheritOnly {
 public:
  explicit InheritOnly(HANDLE handle) : handle_(handle) {
    SIZE_T size = 0;
    InitializeProcThreadAttributeList(nullptr, 1, 0, &size);
    storage_.resize(size);
    auto* list = List();
    if (!InitializeProcThreadAttributeList(list, 1, 0, &size)) return;
    initialised_ = true;
    ok_ = UpdateProcThreadAttribute(list, 0, PROC_THREAD_ATTRIBUTE_HANDLE_LIST, &handle_, sizeof handle_, nullptr,
                                    nullptr) != FALSE;
  }
  InheritOnly(const InheritOnly&) = delete;
  InheritOnly& operator=(const InheritOnly&) = delete;
  ~InheritOnly() {
    if (initialised_) DeleteProcThreadAttributeList(List());
  }
  bool Ok() const { return ok_; }
  LPPROC_THREAD_ATTRIBUTE_LIST List() { return reinterpret_cast<LPPROC_THREAD_ATTRIBUTE_LIST>(storage_.data()); }

 private:
  HANDLE handle_;
  std::vector<char> storage_;
  bool initialised_ = false;
  bool ok_ = false;
};

}  // namespace

std::string ProgramPathOf(const std::string& command_line, const std::string& tool_folder) {
  const std::string program = ProgramToken(command_line).first;
  if (program.empty()) return {};
  if (program.find_first_of("\\/:") == std::string::npos) {
    if (tool_folder.empty()) return {};
    const bool ends_with_separator = tool_folder.back() == '\\' || tool_folder.back() == '/';
    return tool_folder + (ends_with_separator ? "" : "\\") + program;
  }
  return IsAbsolutePath(program) ? program : std::string();
}

std::string CommandLineFor(const std::string& command_line, const std::string& application) {
  return "\"" + application + "\"" + command_line.substr(ProgramToken(command_line).second);
}

std::optional<RunningConsoleTool> RunningConsoleTool::Start(const std::string& application,
                                                             const std::string& command_line) {
  SECURITY_ATTRIBUTES inheritable{};
  inheritable.nLength = sizeof inheritable;
  inheritable.bInheritHandle = TRUE;

  RunningConsoleTool tool;
  win32::UniqueKernelHandle write_end;
  if (!CreatePipe(tool.read_end_.out(), write_end.out(), &inheritable, 0)) return std::nullopt;
  // Our end stays ours: a tool holding it would keep the pipe from ever breaking.
  SetHandleInformation(tool.read_end_.get(), HANDLE_FLAG_INHERIT, 0);

  InheritOnly inherit(write_end.get());
  if (!inherit.Ok()) return std::nullopt;

  STARTUPINFOEXA startup{};
  startup.StartupInfo.cb = sizeof startup;
  startup.StartupInfo.dwFlags = STARTF_USESHOWWINDOW | STARTF_USESTDHANDLES;
  startup.StartupInfo.wShowWindow = SW_HIDE;
  startup.StartupInfo.hStdInput = nullptr;
  startup.StartupInfo.hStdOutput = write_end.get();
  startup.StartupInfo.hStdError = write_end.get();
  startup.lpAttributeList = inherit.List();

  // CreateProcessA may write into the command line it is given.
  const std::string full_line = CommandLineFor(command_line, application);
  std::vector<char> line(full_line.begin(), full_line.end());
  line.push_back('\0');
  PROCESS_INFORMATION created{};
  if (!CreateProcessA(application.c_str(), line.data(), nullptr, nullptr, TRUE,
                      NORMAL_PRIORITY_CLASS | EXTENDED_STARTUPINFO_PRESENT, nullptr, nullptr, &startup.StartupInfo,
                      &created)) {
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

std::uint32_t RunningConsoleTool::ExitCode() {
  // The pipe can break before the process has quite ended.
  WaitForSingleObject(process_.get(), INFINITE);
  DWORD code = 0;
  if (!GetExitCodeProcess(process_.get(), &code)) return 0;
  return code;
}

Win32ProcessRunner::Win32ProcessRunner() : Win32ProcessRunner(SystemFolder()) {}

ConsoleRun Win32ProcessRunner::Run(const std::string& command_line) {
  const std::string application = ProgramPathOf(command_line, tool_folder_);
  if (application.empty()) return {};
  auto tool = RunningConsoleTool::Start(application, command_line);
  if (!tool) return {};
  ConsoleRun run;
  run.started = true;
  run.output = tool->ReadOutput();
  run.exit_code = tool->ExitCode();
  return run;
}

std::string Win32ProcessRunner::SystemFolder() {
  char path[MAX_PATH] = {};
  const UINT length = GetSystemDirectoryA(path, MAX_PATH);
  if (length == 0 || length >= MAX_PATH) return {};
  return std::string(path, length);
}

}  // namespace kx
