#pragma once
// The machine's own name, as its network neighbours see it.

#include <optional>
#include <string>

namespace kx {

class ComputerName {
 public:
  virtual ~ComputerName() = default;
  // The name up to its first NUL; nullopt when the system cannot say.
  virtual std::optional<std::string> Read() const = 0;
};

}  // namespace kx
