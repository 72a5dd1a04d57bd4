#pragma once
// Whole-file access by the system's own path text.

#include <optional>
#include <string>

namespace kx {

class Files {
 public:
  virtual ~Files() = default;
  // Creates or truncates the file and writes the bytes; false when it cannot be created or written.
  virtual bool WriteAll(const std::string& path, const std::string& bytes) = 0;
  virtual std::optional<std::string> ReadAll(const std::string& path) const = 0;
  // False when the file is missing or cannot be deleted.
  virtual bool Delete(const std::string& path) = 0;
  virtual bool Exists(const std::string& path) const = 0;
};

}  // namespace kx
