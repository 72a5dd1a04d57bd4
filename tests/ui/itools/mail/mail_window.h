#pragma once
// The Internet and Email Tools window with the program's two mail tools, over the window harness
// (with real sockets in virtual time for the servers on loopback), opened and driven as a user
// does: clicks on the buttons, typing into the fields, ticks in the message list.

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "support/window_harness.h"
#include "ui/itools/itools_buttons.h"
#include "ui/itools/itools_window.h"

namespace kx::test {

inline constexpr char kTestIni[] = "C:\\TEMP\\kestrix.ini";

class MailWindow {
 public:
  explicit MailWindow(WindowHarness& harness);
  ~MailWindow();

  // Writes the configuration the tools read (section "Internet and Email Tools").
  void Configure(const std::string& destination, const std::string& message = "Hello\\nfrom the test");

  // Brings a tool's panel forward the way a user does: "Email Tools", then the tool's tile.
  void OpenAccountTest();
  void OpenCleaner();
  // Clicks button k (its caption).
  void Press(int k);
  void PressBack();
  // Empties the field and types `text` into it, key by key.
  void Enter(int field, const std::string& text);
  // Ticks or clears a row's box in the message list as a click would.
  void Mark(std::size_t row, bool marked);

  // Lets time pass, `step` at a time, until `done` answers true; false when `limit` went by first.
  bool RunUntil(const std::function<bool()>& done, std::chrono::milliseconds step = std::chrono::milliseconds(100),
                std::chrono::milliseconds limit = std::chrono::hours(1));
  bool TestFinished() const { return State().test_step == 0 && !F().GetTimer("tmETest").Enabled(); }
  bool CleanerIdle() const { return State().cleaner_step == 0 && !F().GetTimer("tmMBCleaner").Enabled(); }
  // The cleaner shows its list and waits for the user. Between its ticks the waiting step rests at
  // 11 (each tick of 12 steps back), and is 12 only while a keep-alive awaits its reply; "Delete"
  // and "Back" hide the list at once.
  bool CleanerWaiting() const {
    return State().list_shown && List().Visible() && (State().cleaner_step == 11 || State().cleaner_step == 12);
  }

  // The words of every timed row of a tool's log, one entry a row, with the markup taken out
  // ("Connected to POP3 server - Success").
  std::vector<std::string> Rows(MailSlot slot) const;
  // The texts of one column of the message list, row by row.
  std::vector<std::string> Column(int column) const;

  IToolsWindow& Window() const { return *window_; }
  Form& F() const { return window_->GetForm(); }
  const MailState& State() const { return window_->Mail(); }
  TextBox& Field(int index) const { return F().Get<TextBox>("txtInput", index); }
  Label& Button(int k) const { return F().Get<Label>("lblButtons", k); }
  ListView& List() const { return F().Get<ListView>("ls"); }
  HtmlView& CleanerLogView() const { return F().Get<HtmlView>("cdht"); }
  // The program's tool in a slot, for feeding it lines without a server.
  MailTool& Tool(MailSlot slot) const { return *tools_[slot == MailSlot::kAccountTest ? 0 : 1]; }

  WindowHarness& h;

 private:
  Form launcher_;
  std::unique_ptr<IToolsWindow> window_;
  MailTool* tools_[2] = {nullptr, nullptr};
};

}  // namespace kx::test
