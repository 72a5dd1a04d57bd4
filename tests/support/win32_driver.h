#pragma once
// A test's hands on real Windows programs: start a process, wait for its windows, read their text
// and press their buttons the way a user would. Windows only.

#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace kx::test {

using namespace std::chrono_literals;

// "/work/x/y.exe" -> "Z:\work\x\y.exe": Wine maps the Linux root as drive Z.
std::string WindowsPathOf(const std::string& path);

// Opaque window handle, so that this header needs no <windows.h>.
using WindowRef = void*;

class ProcessUnderTest {
 public:
  // Starts `exe` with `arguments` (the text after the program's name). Fails the test if it cannot.
  ProcessUnderTest(const std::string& exe, const std::string& arguments);
  ~ProcessUnderTest();  // ends the process if it still runs
  ProcessUnderTest(const ProcessUnderTest&) = delete;
  ProcessUnderTest& operator=(const ProcessUnderTest&) = delete;

  bool started() const;
  std::uint32_t id() const;
  // The exit code once the process ended within `timeout`.
  std::optional<std::uint32_t> WaitForExit(std::chrono::milliseconds timeout = 20s);

  // A visible top-level window of this process whose class (when given) and caption (when given)
  // match, within `timeout`.
  WindowRef WaitForWindow(const std::string& window_class, const std::string& caption,
                          std::chrono::milliseconds timeout = 20s) const;

 private:
  struct Handles;
  std::unique_ptr<Handles> handles_;
};

std::string WindowText(WindowRef window);
// The texts of the window's static controls, in child order, empty ones left out: a message box's
// message is among them.
std::vector<std::string> StaticTexts(WindowRef window);
// Presses the dialog's button with this command id (1 = OK).
void PressDialogButton(WindowRef dialog, int command_id);
void PostClose(WindowRef window);

}  // namespace kx::test
