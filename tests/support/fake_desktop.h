#pragma once
// Fakes of the desktop seams: the clipboard and the save dialog. Plain state that a test sets and
// reads back.

#include <optional>
#include <string>
#include <vector>

#include "platform/clipboard.h"
#include "platform/file_dialogs.h"

namespace kx::test {

class FakeClipboard : public Clipboard {
 public:
  std::optional<std::string> ReadText() override { return text; }
  bool WriteText(const std::string& new_text) override {
    if (!accept_writes) return false;
    text = new_text;
    return true;
  }
  std::optional<std::string> text;
  bool accept_writes = true;
};

// Answers each save dialog with the next scripted choice (nullopt: the user cancels) and keeps
// every request.
class FakeFileDialogs : public FileDialogs {
 public:
  std::optional<SaveChoice> AskSavePath(const SaveRequest& request) override {
    requests.push_back(request);
    if (choices.empty()) return std::nullopt;
    auto choice = choices.front();
    choices.erase(choices.begin());
    return choice;
  }
  std::vector<std::optional<SaveChoice>> choices;
  std::vector<SaveRequest> requests;
};

}  // namespace kx::test
