#pragma once
// Release and renew: the machine's addresses, every DHCP lease given up and asked for again, and
// the addresses once more, so that the customer (or the technician on the telephone) sees the
// before and the after. A release or renew that fails ends it there.

#include "ui/connection/connection_action.h"

namespace kx {

class ReleaseRenew final : public TimedAction {
 public:
  explicit ReleaseRenew(ActionServices& services) : services_(services) {}
  void Restart() override { next_ = Next::kRelease; }
  bool Step() override;

 private:
  enum class Next { kRelease, kRenew, kComplete };

  // The addresses of this machine's host name, in a table of their own inside the row.
  std::string AddressTable();

  ActionServices& services_;
  Next next_ = Next::kRelease;
};

}  // namespace kx
