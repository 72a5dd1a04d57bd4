/*
 * Reads the configured DNS servers through the IP helper library, and the local host name and
 * addresses through Winsock. Each Winsock query brackets itself with its own start and stop of the
 * service. The DNS listing records the results of both the size query and the read, so a caller
 * can tell which step failed.
 */
#include <iphlpapi.h>
#include <windows.h>
#include <winsock2.h>

#include <cstring>
#include <vector>

#include "platform/win32/system_library_win.h"
#include "platform/win32/system_platform_win.h"

namespace kx {
namespace {

// One start of the socket service, stopped again when it goes out of scope. The service counts its
// starts, so this is harmless beside the socket layer's own.
class WinsockSession {
 public:
  WinsockSession() {
    WSADATA data{};
    // Requests Winsock version 1.1; when startup fails, the destructor does no cleanup.
    started_ = WSAStartup(MAKEWORD(1, 1), &data) == 0;
  }
  WinsockSession(const WinsockSession&) = delete;
  WinsockSession& operator=(const WinsockSession&) = delete;
  ~WinsockSession() {
    if (started_) WSACleanup();
  }
  bool started() const { return started_; }

 private:
  bool started_ = false;
};

std::string TextUpToNul(const char* text, std::size_t capacity) {
  // Stops at the first NUL, or after capacity characters if there is none.
  return std::string(text, strnlen(text, capacity));
}

}  // namespace

DnsServerListing Win32NetworkParameters::DnsServers() const {
  DnsServerListing listing;
  const auto get_network_params = win32::SystemFunction<decltype(GetNetworkParams)>("iphlpapi.dll", "GetNetworkParams");
  if (get_network_params == nullptr) {
    listing.size_query_result = ERROR_NOT_SUPPORTED;
    return listing;
  }
  ULONG size = 0;
  // With no buffer, the call reports the size it needs, so ERROR_BUFFER_OVERFLOW is the expected
  // answer here, not a failure.
  listing.size_query_result = get_network_params(nullptr, &size);
  if (listing.size_query_result != ERROR_SUCCESS && listing.size_query_result != ERROR_BUFFER_OVERFLOW) {
    return listing;
  }
  // Whole 8-byte units keep the structure's pointers aligned.
  std::vector<std::uint64_t> buffer(size / sizeof(std::uint64_t) + 1);
  ULONG buffer_size = static_cast<ULONG>(buffer.size() * sizeof(std::uint64_t));
  const auto* info = reinterpret_cast<FIXED_INFO*>(buffer.data());
  listing.read_result = get_network_params(reinterpret_cast<FIXED_INFO*>(buffer.data()), &buffer_size);
  if (listing.read_result != ERROR_SUCCESS) return listing;
  // The first server is embedded in the structure and the rest hang off its Next chain, all inside
  // buffer.
  for (const IP_ADDR_STRING* entry = &info->DnsServerList; entry != nullptr; entry = entry->Next) {
    listing.entries.push_back(TextUpToNul(entry->IpAddress.String, sizeof entry->IpAddress.String));
  }
  return listing;
}

std::optional<std::string> Win32HostAddresses::LocalHostName() {
  const WinsockSession session;
  if (!session.started()) return std::nullopt;
  char name[256] = {};
  if (gethostname(name, sizeof name) == SOCKET_ERROR) return std::nullopt;
  return TextUpToNul(name, sizeof name);
}

std::vector<std::string> Win32HostAddresses::AddressesOf(const std::string& host_name) {
  const WinsockSession session;
  if (!session.started()) return {};
  const hostent* entry = gethostbyname(host_name.c_str());
  if (entry == nullptr || entry->h_addr_list == nullptr || entry->h_length <= 0) return {};
  std::vector<std::string> addresses;
  for (char** address = entry->h_addr_list; *address != nullptr; ++address) {
    // Each entry holds the address's raw bytes in network order, h_length of them (4 for IPv4),
    // not dotted text.
    addresses.emplace_back(*address, static_cast<std::size_t>(entry->h_length));
  }
  return addresses;
}

}  // namespace kx
