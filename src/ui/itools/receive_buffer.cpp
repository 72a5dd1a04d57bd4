#include "ui/itools/receive_buffer.h"

namespace kx {

std::optional<std::string> ReceiveBuffer::TakeLine() {
  const std::size_t end = pending_.find("\r\n");
  if (end == std::string::npos) return std::nullopt;
  std::string line = pending_.substr(0, end);
  pending_.erase(0, end + 2);
  return line;
}

}  // namespace kx
