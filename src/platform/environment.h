#pragma once
// The process's environment variables, as the system expands them in a registered command.

#include <string>

namespace kx {

class Environment {
 public:
  virtual ~Environment() = default;
  // Every "%NAME%" of a defined variable replaced by its value; the rest left as it stands.
  virtual std::string Expand(const std::string& text) const = 0;
};

}  // namespace kx
