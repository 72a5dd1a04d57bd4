#pragma once
// Specify DNS: the customer types the two DNS servers the provider gave them into the dialog,
// and they become the static DNS servers of every dedicated interface (netsh), or of the legacy
// TCP/IP stack's registry settings on systems without netsh.

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "ui/connection/connection_action.h"

namespace kx {

struct DnsServerPair {
  std::string primary;
  std::string secondary;
};

class SpecifyDns final : public TimedAction {
 public:
  // `ask` shows the dialog and gives the two addresses, or nothing when the user closed it.
  using Ask = std::function<std::optional<DnsServerPair>()>;
  SpecifyDns(ActionServices& services, Ask ask) : services_(services), ask_(std::move(ask)) {}
  void Restart() override;
  bool Step() override;

 private:
  enum class Next { kAnnounceWait, kAsk, kDetect, kPrimary, kSecondary, kComplete };

  ActionServices& services_;
  Ask ask_;
  Next next_ = Next::kAnnounceWait;
  DnsServerPair servers_;
  std::vector<std::string> interfaces_;
  std::size_t current_ = 0;
};

}  // namespace kx
