#pragma once
// Restarting the machine. The right to do so is a privilege of the process that must be switched on
// before the request.

namespace kx {

class SystemShutdown {
 public:
  virtual ~SystemShutdown() = default;
  // Enables the shutdown privilege in the process's token; true when it is now enabled.
  virtual bool EnableShutdownPrivilege() = 0;
  // Asks for an immediate restart that closes other programs without asking them to save; true when
  // the system accepted the request (the restart itself follows later).
  virtual bool ForceRestart() = 0;
};

}  // namespace kx
