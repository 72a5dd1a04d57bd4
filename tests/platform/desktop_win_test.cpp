// The clipboard and the save dialog for real, under Wine: what the log's Copy and Save rely on.

#include <windows.h>

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

#include "platform/win32/desktop_win.h"

namespace kx {
namespace {

TEST(Win32Clipboard, TextGoesOnAndComesBackWhole) {
  Win32Clipboard clipboard;
  const std::string log = "\r\n9:00:01 AM\tFlushing DNS - Success\r\n9:00:02 AM\tR\xE9seau local\r\n";
  ASSERT_TRUE(clipboard.WriteText(log));
  EXPECT_EQ(clipboard.ReadText(), log);
  // Another program (here another clipboard object, as another window) reads the same text.
  Win32Clipboard other;
  EXPECT_EQ(other.ReadText(), log);
  ASSERT_TRUE(other.WriteText("10.0.0.1"));
  EXPECT_EQ(clipboard.ReadText(), "10.0.0.1");
}

TEST(Win32Clipboard, NoTextIsNothing) {
  Win32Clipboard clipboard;
  ASSERT_TRUE(clipboard.WriteText("x"));
  ASSERT_TRUE(OpenClipboard(nullptr));
  EmptyClipboard();
  CloseClipboard();
  EXPECT_FALSE(clipboard.ReadText().has_value());
}

// Answers the save dialog from another thread, as a user would: types a name into it and presses
// Save, or presses Cancel. Meanwhile it notes whether the program's other window took input.
class DialogAnswer {
 public:
  DialogAnswer(std::string file_name, bool save, HWND other)
      : worker_([this, file_name, save, other] { Answer(file_name, save, other); }) {}
  ~DialogAnswer() { worker_.join(); }
  bool found() const { return found_; }
  bool other_disabled() const { return other_disabled_; }

 private:
  void Answer(const std::string& file_name, bool save, HWND other) {
    HWND dialog = nullptr;
    for (int i = 0; i < 300 && dialog == nullptr; ++i) {
      dialog = FindWindowA(nullptr, "Save log as");
      if (dialog == nullptr) std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    if (dialog == nullptr) return;
    found_ = true;
    other_disabled_ = other != nullptr && !IsWindowEnabled(other);
    if (save) {
      // The name box of the dialog: a combo box (cmb13) in the Explorer style, an edit box before.
      if (!SetDlgItemTextA(dialog, 0x47C, file_name.c_str())) SetDlgItemTextA(dialog, 0x480, file_name.c_str());
      PostMessageA(dialog, WM_COMMAND, IDOK, 0);
    } else {
      PostMessageA(dialog, WM_COMMAND, IDCANCEL, 0);
    }
  }
  std::atomic<bool> found_{false};
  std::atomic<bool> other_disabled_{false};
  std::thread worker_;
};

std::string TempFolder() {
  char path[MAX_PATH] = {};
  GetTempPathA(MAX_PATH, path);
  return path;
}

const SaveRequest kRequest{"Save log as",
                           "Connection Tools log.htm",
                           {{"Web page (*.htm)", "*.htm;*.html", "htm"}, {"Text file (*.txt)", "*.txt", "txt"}}};

TEST(Win32FileDialogs, SaveGivesThePathWithAnExtensionAndCancelGivesNothing) {
  // The program's other window, which the dialog must keep from taking input while it is up.
  HWND other = CreateWindowExA(0, "STATIC", "Other window", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 10, 10, 200, 100, nullptr,
                               nullptr, GetModuleHandleA(nullptr), nullptr);
  ASSERT_NE(other, nullptr);
  Win32FileDialogs dialogs;
  const std::string folder = TempFolder();
  {
    DialogAnswer answer(folder + "kestrix-saved.txt", true, other);
    const auto choice = dialogs.AskSavePath(kRequest);
    ASSERT_TRUE(answer.found());
    EXPECT_TRUE(answer.other_disabled());
    ASSERT_TRUE(choice.has_value());
    EXPECT_EQ(choice->path.substr(choice->path.size() - 17), "kestrix-saved.txt");
  }
  EXPECT_TRUE(IsWindowEnabled(other));
  {
    // A name typed without an extension gets the chosen type's.
    DialogAnswer answer(folder + "kestrix-saved", true, nullptr);
    const auto choice = dialogs.AskSavePath(kRequest);
    ASSERT_TRUE(choice.has_value());
    EXPECT_EQ(choice->path.substr(choice->path.size() - 17), "kestrix-saved.htm");
    EXPECT_EQ(choice->type, 0u);
  }
  {
    DialogAnswer answer("", false, other);
    EXPECT_FALSE(dialogs.AskSavePath(kRequest).has_value());
    EXPECT_TRUE(answer.found());
  }
  EXPECT_TRUE(IsWindowEnabled(other));
  DestroyWindow(other);
}

}  // namespace
}  // namespace kx
