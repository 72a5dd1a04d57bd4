#pragma once
// Message boxes answered by a test: each box takes the next scripted answer and is recorded.

#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "platform/message_box.h"

namespace kx {

struct ShownMessage {
  std::string text;
  std::string title;
  std::uint32_t flags = 0;
};

class ScriptedMessageBoxes final : public MessageBoxes {
 public:
  // Boxes without a scripted answer get OK (or Yes for a Yes/No box).
  int Show(const std::string& text, const std::string& title, std::uint32_t flags) override {
    shown.push_back({text, title, flags});
    if (while_shown) while_shown(ShownMessage(shown.back()));
    if (answers.empty()) return (flags & 0xF) == kMbYesNo ? kIdYes : kIdOk;
    const int answer = answers.front();
    answers.pop_front();
    return answer;
  }
  std::deque<int> answers;
  std::vector<ShownMessage> shown;
  // What the user does while a box is up (the other windows still take clicks).
  std::function<void(const ShownMessage&)> while_shown;
};

}  // namespace kx
