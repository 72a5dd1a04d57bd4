/*
 * Lists the machine's IPv4 network adapters, each with its friendly name, whether it is up, a kind
 * mapped from its interface type, and its IPv4 gateways as dotted text. The adapter call is found
 * at run time, and if it is absent or fails the list comes back empty.
 */
#include <winsock2.h>

#include <ws2tcpip.h>

#include <windows.h>

#include <iphlpapi.h>

#include <vector>

#include "platform/win32/system_library_win.h"
#include "platform/win32/system_platform_win.h"

namespace kx {
namespace {

std::string Narrow(const wchar_t* wide) {
  if (wide == nullptr || *wide == L'\0') return {};
  // The program's texts are in the ANSI code page, as netsh's command lines are.
  const int size = WideCharToMultiByte(CP_ACP, 0, wide, -1, nullptr, 0, nullptr, nullptr);
  // The size counts the terminating NUL, so 1 or less means there is nothing to convert; for
  // L"LAN" it is 4, and the resize below leaves 3 characters.
  if (size <= 1) return {};
  std::string text(static_cast<std::size_t>(size), '\0');
  WideCharToMultiByte(CP_ACP, 0, wide, -1, text.data(), size, nullptr, nullptr);
  text.resize(static_cast<std::size_t>(size - 1));
  return text;
}

AdapterKind KindOf(IFTYPE type) {
  switch (type) {
    case IF_TYPE_SOFTWARE_LOOPBACK: return AdapterKind::kLoopback;
    case IF_TYPE_TUNNEL: return AdapterKind::kTunnel;
    case IF_TYPE_PPP: return AdapterKind::kDemandDial;
    // Every other interface type, Ethernet and wireless included, counts as dedicated.
    default: return AdapterKind::kDedicated;
  }
}

std::string Dotted(const SOCKADDR* address) {
  if (address == nullptr || address->sa_family != AF_INET) return {};
  const auto* v4 = reinterpret_cast<const sockaddr_in*>(address);
  const auto* b = reinterpret_cast<const unsigned char*>(&v4->sin_addr);
  return std::to_string(b[0]) + "." + std::to_string(b[1]) + "." + std::to_string(b[2]) + "." + std::to_string(b[3]);
}

}  // namespace

std::vector<NetworkAdapter> Win32NetworkAdapters::List() const {
  constexpr ULONG kFlags =
      GAA_FLAG_INCLUDE_GATEWAYS | GAA_FLAG_SKIP_ANYCAST | GAA_FLAG_SKIP_MULTICAST | GAA_FLAG_SKIP_DNS_SERVER;
  std::vector<NetworkAdapter> adapters;
  const auto get_adapters =
      win32::SystemFunction<decltype(GetAdaptersAddresses)>("iphlpapi.dll", "GetAdaptersAddresses");
  if (get_adapters == nullptr) return adapters;
  // This is a first guess; on overflow the call writes the size it needs back into size, and the
  // next try allocates that much.
  ULONG size = 16 * 1024;
  std::vector<unsigned char> buffer;
  ULONG result = ERROR_BUFFER_OVERFLOW;
  // The list can grow between the two calls; a few tries settle it.
  for (int attempt = 0; attempt < 4 && result == ERROR_BUFFER_OVERFLOW; ++attempt) {
    buffer.assign(size, 0);
    result = get_adapters(AF_INET, kFlags, nullptr, reinterpret_cast<IP_ADAPTER_ADDRESSES*>(buffer.data()), &size);
  }
  if (result != ERROR_SUCCESS) return adapters;
  // The records form a linked list inside buffer, so buffer must outlive this loop.
  for (auto* a = reinterpret_cast<IP_ADAPTER_ADDRESSES*>(buffer.data()); a != nullptr; a = a->Next) {
    NetworkAdapter adapter;
    adapter.friendly_name = Narrow(a->FriendlyName);
    adapter.connected = a->OperStatus == IfOperStatusUp;
    adapter.kind = KindOf(a->IfType);
    for (auto* g = a->FirstGatewayAddress; g != nullptr; g = g->Next) {
      const std::string dotted = Dotted(g->Address.lpSockaddr);
      // Gateways that are not IPv4 produce empty text and are skipped.
      if (!dotted.empty()) adapter.gateways.push_back(dotted);
    }
    adapters.push_back(std::move(adapter));
  }
  return adapters;
}

}  // namespace kx
