#pragma once
// Set DHCP: every dedicated interface back to an address and DNS servers assigned by DHCP, an
// interface at a time: its address on one tick, its DNS servers on the next.

#include <string>
#include <vector>

#include "ui/connection/connection_action.h"

namespace kx {

class SetDhcp final : public TimedAction {
 public:
  explicit SetDhcp(ActionServices& services) : services_(services) {}
  void Restart() override;
  bool Step() override;

 private:
  enum class Next { kDetect, kAddress, kDns, kComplete };

  ActionServices& services_;
  Next next_ = Next::kDetect;
  std::vector<std::string> interfaces_;
  std::size_t current_ = 0;
};

}  // namespace kx
