#pragma once
// The system clipboard, as text in the program's own code page.

#include <optional>
#include <string>

namespace kx {

class Clipboard {
 public:
  virtual ~Clipboard() = default;
  // The text on the clipboard; nullopt when it holds none or cannot be opened.
  virtual std::optional<std::string> ReadText() = 0;
  // Replaces what the clipboard holds with `text`; false when the clipboard cannot be had.
  virtual bool WriteText(const std::string& text) = 0;
};

}  // namespace kx
