#pragma once
// The 8.3 form of a path: no blanks, so it can follow a program's name on a command line.

#include <string>

namespace kx {

class ShortPaths {
 public:
  virtual ~ShortPaths() = default;
  // The short form of an existing file's path; the empty text when the system gives none.
  virtual std::string ShortPathOf(const std::string& path) const = 0;
};

}  // namespace kx
