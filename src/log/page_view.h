#pragma once
// Where a log shows its page: the window's HTML view. Kept abstract so the log needs no window.

#include <string>

namespace kx {

class PageView {
 public:
  virtual ~PageView() = default;
  // Replaces the whole document shown.
  virtual void ShowPage(const std::string& page) = 0;
};

}  // namespace kx
