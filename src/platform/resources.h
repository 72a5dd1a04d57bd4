#pragma once
// Custom resources carried inside the program's own executable.

#include <optional>
#include <string>
#include <variant>

namespace kx {

// A resource name or type: a number or a text, as the resource script gives it.
using ResourceName = std::variant<int, std::string>;

class ExecutableResources {
 public:
  virtual ~ExecutableResources() = default;
  // The resource's bytes, or nullopt when the executable has no such resource.
  virtual std::optional<std::string> Load(const ResourceName& type, const ResourceName& name) const = 0;
};

}  // namespace kx
