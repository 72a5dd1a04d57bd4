#pragma once
// A mail tool that records what the window hands it, for the tests of the window's slots.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "ui/itools/itools_window.h"

namespace kx::test {

class FakeMailTool final : public MailTool {
 public:
  explicit FakeMailTool(const MailToolContext& made_with) : context(made_with) {}

  void LineReceived(const std::string& line) override {
    lines.push_back(line);
    if (on_line) on_line(line);
  }
  void ButtonPressed(int button) override {
    presses.push_back(button);
    if (on_press) on_press(button);
  }
  void TimerTicked() override { ++ticks; }
  void SocketFailed() override { ++failures; }
  void Clicked(Control& control) override { clicks.push_back(control.DisplayName()); }
  void ItemChecked(ListView&, int row) override { checked_rows.push_back(row); }

  MailToolContext context;
  std::function<void(const std::string&)> on_line;
  std::function<void(int)> on_press;
  std::vector<std::string> lines;
  std::vector<int> presses;
  int ticks = 0;
  int failures = 0;
  std::vector<std::string> clicks;
  std::vector<int> checked_rows;
};

// Puts a fake into the slot and answers it.
inline FakeMailTool& InstallFake(IToolsWindow& window, MailSlot slot) {
  FakeMailTool* made = nullptr;
  window.SetMailTool(slot, [&made](const MailToolContext& with) {
    auto tool = std::make_unique<FakeMailTool>(with);
    made = tool.get();
    return tool;
  });
  return *made;
}

}  // namespace kx::test
