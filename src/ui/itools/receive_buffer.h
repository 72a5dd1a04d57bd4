#pragma once
// ReceiveBuffer: the received characters not yet cut into lines, kept across connections. A line
// is the text before the first CR LF; a lone CR or LF belongs to the line.

#include <optional>
#include <string>
#include <string_view>

namespace kx {

class ReceiveBuffer {
 public:
  void Append(std::string_view data) { pending_.append(data); }
  // The first whole line, taken out of the buffer with its CR LF; nothing while none waits.
  std::optional<std::string> TakeLine();
  const std::string& Pending() const { return pending_; }

 private:
  std::string pending_;
};

}  // namespace kx
