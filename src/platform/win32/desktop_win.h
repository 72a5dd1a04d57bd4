#pragma once
// The real desktop seams on Windows: the clipboard and the save dialog. Declarations only: no
// Win32 type appears here.

#include <memory>

#include "platform/clipboard.h"
#include "platform/file_dialogs.h"

namespace kx {

// The clipboard through a message-only window of its own, which owns what it writes: a
// clipboard emptied without an owner takes no data.
class Win32Clipboard final : public Clipboard {
 public:
  Win32Clipboard();
  ~Win32Clipboard() override;
  std::optional<std::string> ReadText() override;
  bool WriteText(const std::string& text) override;

 private:
  struct Window;
  std::unique_ptr<Window> window_;
};

// GetSaveFileNameA over the active window, asking before it overwrites a file.
class Win32FileDialogs final : public FileDialogs {
 public:
  std::optional<SaveChoice> AskSavePath(const SaveRequest& request) override;
};

}  // namespace kx
