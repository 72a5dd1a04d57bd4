#pragma once
// The TCP/IP reset of Windows 2000: its interfaces and its routing set back, a step each. The
// other systems reinstall TCP/IP instead (repair_actions.h).

#include "ui/connection/connection_action.h"

namespace kx {

class ResetTcpIp final : public TimedAction {
 public:
  explicit ResetTcpIp(ActionServices& services) : services_(services) {}
  void Restart() override { next_ = Next::kInterfaces; }
  bool Step() override;

 private:
  enum class Next { kInterfaces, kRouting, kComplete };

  ActionServices& services_;
  Next next_ = Next::kInterfaces;
};

}  // namespace kx
