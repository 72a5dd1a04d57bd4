/*
 * Drives real Windows processes from tests through the Win32 API. A ProcessUnderTest owns the
 * process and thread handles in Handles; the constructor creates them with CreateProcessA, and the
 * Handles destructor closes them after ending a process that still runs. Window lookups poll
 * EnumWindows with a Search record that the callback fills in. Button presses and closes are
 * posted rather than sent.
 */
#include <windows.h>

#include <gtest/gtest.h>

#include <thread>

#include "support/win32_driver.h"

namespace kx::test {

// Owns the handles CreateProcessA fills in; a handle left zero is skipped, so a process that never
// started is neither ended nor closed.
struct ProcessUnderTest::Handles {
  PROCESS_INFORMATION info{};
  ~Handles() {
    if (info.hProcess) {
      // A zero-wait check tells a running process (WAIT_TIMEOUT) from an ended one; a running one
      // is ended with exit code 99 and given up to five seconds before its handle closes.
      if (WaitForSingleObject(info.hProcess, 0) == WAIT_TIMEOUT) {
        TerminateProcess(info.hProcess, 99);
        WaitForSingleObject(info.hProcess, 5000);
      }
      CloseHandle(info.hProcess);
    }
    if (info.hThread) CloseHandle(info.hThread);
  }
};

std::string WindowsPathOf(const std::string& path) {
  // A path that already has a drive letter, such as "C:\a.exe", comes back unchanged; any other
  // path gets Z: and backslashes.
  if (path.size() > 1 && path[1] == ':') return path;
  std::string out = "Z:" + path;
  for (char& c : out) c = c == '/' ? '\\' : c;
  return out;
}

ProcessUnderTest::ProcessUnderTest(const std::string& exe, const std::string& arguments)
    : handles_(std::make_unique<Handles>()) {
  std::string command_line = "\"" + exe + "\"";
  if (!arguments.empty()) command_line += " " + arguments;
  STARTUPINFOA startup{};
  startup.cb = sizeof startup;
  if (!CreateProcessA(exe.c_str(), command_line.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup,
                      &handles_->info)) {
    ADD_FAILURE() << "cannot start " << exe << ": error " << GetLastError();
  }
}

ProcessUnderTest::~ProcessUnderTest() = default;

bool ProcessUnderTest::started() const { return handles_->info.hProcess != nullptr; }
std::uint32_t ProcessUnderTest::id() const { return handles_->info.dwProcessId; }

// Returns nullopt both when the process never started and when it still runs after the timeout.
std::optional<std::uint32_t> ProcessUnderTest::WaitForExit(std::chrono::milliseconds timeout) {
  if (!started()) return std::nullopt;
  if (WaitForSingleObject(handles_->info.hProcess, static_cast<DWORD>(timeout.count())) != WAIT_OBJECT_0) {
    return std::nullopt;
  }
  DWORD code = 0;
  GetExitCodeProcess(handles_->info.hProcess, &code);
  return code;
}

namespace {

struct Search {
  DWORD pid;
  std::string window_class;
  std::string caption;
  HWND found = nullptr;
};

std::string ClassOf(HWND hwnd) {
  char name[256] = {};
  GetClassNameA(hwnd, name, sizeof name);
  return name;
}

BOOL CALLBACK MatchTopWindow(HWND hwnd, LPARAM param) {
  auto* s = reinterpret_cast<Search*>(param);
  DWORD pid = 0;
  GetWindowThreadProcessId(hwnd, &pid);
  if (pid != s->pid || !IsWindowVisible(hwnd)) return TRUE;
  if (!s->window_class.empty() && ClassOf(hwnd) != s->window_class) return TRUE;
  if (!s->caption.empty() && WindowText(hwnd) != s->caption) return TRUE;
  s->found = hwnd;
  return FALSE;
}

}  // namespace

// Rescans every top-level window each 50 ms until one matches or the deadline passes. It stops at
// once when the process has ended, since an ended process can open no new window.
WindowRef ProcessUnderTest::WaitForWindow(const std::string& window_class, const std::string& caption,
                                          std::chrono::milliseconds timeout) const {
  const auto deadline = std::chrono::steady_clock::now() + timeout;
  Search search{handles_->info.dwProcessId, window_class, caption};
  while (std::chrono::steady_clock::now() < deadline) {
    EnumWindows(MatchTopWindow, reinterpret_cast<LPARAM>(&search));
    if (search.found) return search.found;
    if (WaitForSingleObject(handles_->info.hProcess, 0) == WAIT_OBJECT_0) break;
    std::this_thread::sleep_for(50ms);
  }
  return nullptr;
}

std::string WindowText(WindowRef window) {
  char text[2048] = {};
  GetWindowTextA(static_cast<HWND>(window), text, sizeof text);
  return text;
}

std::vector<std::string> StaticTexts(WindowRef window) {
  std::vector<std::string> texts;
  EnumChildWindows(
      static_cast<HWND>(window),
      [](HWND child, LPARAM param) -> BOOL {
        if (_stricmp(ClassOf(child).c_str(), "Static") == 0) {
          const std::string text = WindowText(child);
          if (!text.empty()) reinterpret_cast<std::vector<std::string>*>(param)->push_back(text);
        }
        return TRUE;
      },
      reinterpret_cast<LPARAM>(&texts));
  return texts;
}

// Posts WM_COMMAND with BN_CLICKED and the button's own handle, as a real click would, and returns
// without waiting for the dialog to act on it.
void PressDialogButton(WindowRef dialog, int command_id) {
  PostMessageA(static_cast<HWND>(dialog), WM_COMMAND, MAKEWPARAM(command_id, BN_CLICKED),
               reinterpret_cast<LPARAM>(GetDlgItem(static_cast<HWND>(dialog), command_id)));
}

void PostClose(WindowRef window) { PostMessageA(static_cast<HWND>(window), WM_CLOSE, 0, 0); }

}  // namespace kx::test
