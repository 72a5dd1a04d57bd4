#pragma once
// Handing a web address or a file to the program the user chose for it.

#include <string>

namespace kx {

// How the window of the program that opens it is shown, with the system's values.
enum class WindowShow { kNormal = 1, kMinimized = 2, kMaximized = 3 };

class Shell {
 public:
  virtual ~Shell() = default;
  // The "open" verb on `target` (a web address or a file path). True when the system took the
  // request; what the opening program then does is its own business.
  virtual bool Open(const std::string& target, WindowShow show) = 0;
};

}  // namespace kx
