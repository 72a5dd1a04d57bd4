#pragma once
// Starting another program with a window of its own (a handler the system has registered), and
// knowing when it has ended. The started program inherits none of this program's handles.

#include <cstdint>
#include <memory>
#include <string>

namespace kx {

class StartedProgram {
 public:
  virtual ~StartedProgram() = default;
  // The system's identifier of the started process (never 0).
  virtual std::uint32_t TaskId() const = 0;
  // True once the process has ended. Does not block.
  virtual bool Ended() const = 0;
};

class ProgramStarter {
 public:
  virtual ~ProgramStarter() = default;
  // Starts `program` (a full path: nothing is looked up through the search order) with
  // `command_line` as its whole command line, its window shown normally and focused. Null when it
  // cannot start.
  virtual std::unique_ptr<StartedProgram> Start(const std::string& program, const std::string& command_line) = 0;
};

}  // namespace kx
