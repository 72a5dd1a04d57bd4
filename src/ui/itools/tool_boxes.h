#pragma once
// The message boxes of the Internet and Email Tools: OK only, under the application's title, an
// icon and brought to the foreground; the plain box has neither.

#include <string>

#include "platform/message_box.h"
#include "startup/start_sequence.h"

namespace kx {

inline void ShowInformation(MessageBoxes& boxes, const std::string& text) {
  boxes.Show(text, kApplicationTitle, kMbOk | kMbIconInformation | kMbSetForeground);
}
inline void ShowWarning(MessageBoxes& boxes, const std::string& text) {
  boxes.Show(text, kApplicationTitle, kMbOk | kMbIconWarning | kMbSetForeground);
}
inline void ShowError(MessageBoxes& boxes, const std::string& text) {
  boxes.Show(text, kApplicationTitle, kMbOk | kMbIconError | kMbSetForeground);
}
inline void ShowPlain(MessageBoxes& boxes, const std::string& text) {
  boxes.Show(text, kApplicationTitle, kMbOk);
}

}  // namespace kx
