/*
 * Starts another program with its window shown normally and returns an object that owns the new
 * process's handle, through which the caller reads the task id and polls whether the program has
 * ended.
 */
#include <windows.h>

#include "platform/win32/handover_platform_win.h"
#include "platform/win32/unique_handle_win.h"

namespace kx {
namespace {

class Win32StartedProgram final : public StartedProgram {
 public:
  Win32StartedProgram(HANDLE process, DWORD id) : process_(process), id_(id) {}
  std::uint32_t TaskId() const override { return id_; }
  // A zero wait only polls: any answer but a timeout, a failed wait included, counts as ended.
  bool Ended() const override { return WaitForSingleObject(process_.get(), 0) != WAIT_TIMEOUT; }

 private:
  win32::UniqueKernelHandle process_;
  DWORD id_;
};

}  // namespace

std::unique_ptr<StartedProgram> Win32ProgramStarter::Start(const std::string& program,
                                                           const std::string& command_line) {
  STARTUPINFOA startup{};
  startup.cb = sizeof startup;
  startup.dwFlags = STARTF_USESHOWWINDOW;
  startup.wShowWindow = SW_SHOWNORMAL;
  PROCESS_INFORMATION info{};
  std::string line = command_line;  // CreateProcessA may write into it
  if (!CreateProcessA(program.c_str(), line.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &info)) {
    return nullptr;
  }
  // Wrapped only so the primary thread's handle closes as Start returns; just the process handle
  // is kept.
  win32::UniqueKernelHandle thread(info.hThread);
  return std::make_unique<Win32StartedProgram>(info.hProcess, info.dwProcessId);
}

}  // namespace kx
