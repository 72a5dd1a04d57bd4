/*
 * Implements SocketApi over Winsock for IPv4 only. Endpoints are converted to and from
 * sockaddr_in, SOCKET values are cast to and from NativeSocket, and SOCKET_ERROR becomes -1, with
 * the detail left for LastError. Startup must succeed before any other socket call, and each
 * successful Startup is paired with a Cleanup. Each socket created or accepted here is made
 * non-inheritable before it is handed out.
 */
#include <windows.h>
#include <winsock2.h>

#include <algorithm>

#include "platform/win32/sockets_win.h"

namespace kx {
namespace {

SOCKET Native(NativeSocket s) {
  return static_cast<SOCKET>(s);
}

// Winsock lengths are int: a size above 2^31-1 is clamped, so a larger buffer is sent or filled
// only in part; e.g. 3 GiB becomes 2147483647 bytes.
int Length(std::size_t size) {
  return static_cast<int>(std::min<std::size_t>(size, 0x7FFFFFFF));
}

// endpoint.address is used as is, so it must already be in network byte order; only the port is
// swapped by htons, e.g. port 80 is stored as the bytes 0x00 0x50.
sockaddr_in ToSockaddr(const Ipv4Endpoint& endpoint) {
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = endpoint.address;
  address.sin_port = htons(endpoint.port);
  return address;
}

// The reverse: the address stays in network order and the port comes back in host order.
Ipv4Endpoint FromSockaddr(const sockaddr_in& address) {
  return {address.sin_addr.s_addr, ntohs(address.sin_port)};
}

// Other results, such as byte counts or 0, pass through unchanged.
int Result(int rc) {
  return rc == SOCKET_ERROR ? -1 : rc;
}

}  // namespace

SocketServiceInfo Win32SocketApi::Startup() {
  WSADATA data{};
  // Asks for version 1.1; on failure only the error code comes back, with no service details.
  const int error = WSAStartup(MAKEWORD(1, 1), &data);
  if (error != 0) return {error, 0};
  return {0, data.iMaxUdpDg, data.wVersion, data.iMaxSockets};
}

int Win32SocketApi::Cleanup() {
  // WSACleanup answers 0 or SOCKET_ERROR; the latter is replaced by the specific error code.
  return WSACleanup() == 0 ? 0 : WSAGetLastError();
}

namespace {

// Sockets are inheritable by default; a console tool left running (the diagnostics window) would
// then hold a mail connection open. They stay ours alone.
NativeSocket Kept(SOCKET s) {
  // An invalid socket from socket() or accept() becomes kNoSocket, so callers test one value.
  if (s == INVALID_SOCKET) return kNoSocket;
  SetHandleInformation(reinterpret_cast<HANDLE>(s), HANDLE_FLAG_INHERIT, 0);
  return static_cast<NativeSocket>(s);
}

}  // namespace

NativeSocket Win32SocketApi::Open(SocketKind kind) {
  // Any kind other than kDatagram gets a TCP stream socket.
  return Kept(kind == SocketKind::kDatagram ? socket(AF_INET, SOCK_DGRAM, IPPROTO_UDP)
                                            : socket(AF_INET, SOCK_STREAM, IPPROTO_TCP));
}

int Win32SocketApi::Close(NativeSocket s) {
  return Result(closesocket(Native(s)));
}

int Win32SocketApi::Bind(NativeSocket s, const Ipv4Endpoint& local) {
  const sockaddr_in address = ToSockaddr(local);
  return Result(bind(Native(s), reinterpret_cast<const sockaddr*>(&address), sizeof address));
}

int Win32SocketApi::Listen(NativeSocket s, int backlog) {
  return Result(listen(Native(s), backlog));
}

NativeSocket Win32SocketApi::Accept(NativeSocket s) {
  return Kept(accept(Native(s), nullptr, nullptr));
}

int Win32SocketApi::Connect(NativeSocket s, const Ipv4Endpoint& remote) {
  const sockaddr_in address = ToSockaddr(remote);
  return Result(connect(Native(s), reinterpret_cast<const sockaddr*>(&address), sizeof address));
}

int Win32SocketApi::ShutdownSend(NativeSocket s) {
  return Result(shutdown(Native(s), SD_SEND));
}

// Returns the bytes sent, which may be fewer than size, or -1.
int Win32SocketApi::Send(NativeSocket s, const std::uint8_t* data, std::size_t size) {
  return Result(send(Native(s), reinterpret_cast<const char*>(data), Length(size), 0));
}

int Win32SocketApi::SendTo(NativeSocket s, const std::uint8_t* data, std::size_t size, const Ipv4Endpoint& to) {
  const sockaddr_in address = ToSockaddr(to);
  return Result(sendto(Native(s), reinterpret_cast<const char*>(data), Length(size), 0,
                       reinterpret_cast<const sockaddr*>(&address), sizeof address));
}

// 0 means the peer closed the connection in order; -1 means an error.
int Win32SocketApi::Recv(NativeSocket s, std::uint8_t* data, std::size_t size) {
  return Result(recv(Native(s), reinterpret_cast<char*>(data), Length(size), 0));
}

int Win32SocketApi::RecvFrom(NativeSocket s, std::uint8_t* data, std::size_t size, Ipv4Endpoint& from) {
  sockaddr_in address{};
  // length goes both ways; a sockaddr_in is enough, since only IPv4 sockets are opened here.
  int length = sizeof address;
  const int got = recvfrom(Native(s), reinterpret_cast<char*>(data), Length(size), 0,
                           reinterpret_cast<sockaddr*>(&address), &length);
  // from is left untouched on failure.
  if (got == SOCKET_ERROR) return -1;
  from = FromSockaddr(address);
  return got;
}

int Win32SocketApi::LocalEndpoint(NativeSocket s, Ipv4Endpoint& out) {
  sockaddr_in address{};
  int length = sizeof address;
  if (getsockname(Native(s), reinterpret_cast<sockaddr*>(&address), &length) == SOCKET_ERROR) return -1;
  out = FromSockaddr(address);
  return 0;
}

int Win32SocketApi::PeerEndpoint(NativeSocket s, Ipv4Endpoint& out) {
  sockaddr_in address{};
  int length = sizeof address;
  if (getpeername(Native(s), reinterpret_cast<sockaddr*>(&address), &length) == SOCKET_ERROR) return -1;
  out = FromSockaddr(address);
  return 0;
}

int Win32SocketApi::Kind(NativeSocket s, SocketKind& out) {
  int type = 0;
  int length = sizeof type;
  if (getsockopt(Native(s), SOL_SOCKET, SO_TYPE, reinterpret_cast<char*>(&type), &length) == SOCKET_ERROR) return -1;
  // Any type other than a stream, raw included, reads as a datagram.
  out = type == SOCK_STREAM ? SocketKind::kStream : SocketKind::kDatagram;
  return 0;
}

int Win32SocketApi::ReceiveBufferSize(NativeSocket s) {
  int size = 0;
  int length = sizeof size;
  if (getsockopt(Native(s), SOL_SOCKET, SO_RCVBUF, reinterpret_cast<char*>(&size), &length) == SOCKET_ERROR) return -1;
  return size;
}

int Win32SocketApi::SetBroadcast(NativeSocket s, bool on) {
  const int value = on ? 1 : 0;
  return Result(setsockopt(Native(s), SOL_SOCKET, SO_BROADCAST, reinterpret_cast<const char*>(&value), sizeof value));
}

int Win32SocketApi::GetBroadcast(NativeSocket s, bool& on) {
  int value = 0;
  int length = sizeof value;
  if (getsockopt(Native(s), SOL_SOCKET, SO_BROADCAST, reinterpret_cast<char*>(&value), &length) == SOCKET_ERROR) {
    return -1;
  }
  on = value != 0;
  return 0;
}

std::optional<std::string> Win32SocketApi::HostNameOf(std::uint32_t address) {
  // A blocking reverse look-up; address is passed as its 4 bytes in memory, so it must be in
  // network order, like Ipv4Endpoint::address.
  const hostent* entry = gethostbyaddr(reinterpret_cast<const char*>(&address), 4, AF_INET);
  if (entry == nullptr || entry->h_name == nullptr) return std::nullopt;
  return std::string(entry->h_name);
}

int Win32SocketApi::LastError() const {
  return WSAGetLastError();
}

bool Win32SocketApi::WaitReadable(NativeSocket s, std::chrono::milliseconds timeout) {
  fd_set readable;
  FD_ZERO(&readable);
  FD_SET(Native(s), &readable);
  // Splits the wait into seconds and microseconds: 2500 ms gives 2 s and 500000 µs.
  timeval limit{static_cast<long>(timeout.count() / 1000), static_cast<long>((timeout.count() % 1000) * 1000)};
  // Winsock ignores the first argument; true only when the socket becomes readable before the
  // limit, false on timeout or error.
  return select(0, &readable, nullptr, nullptr, &limit) > 0;
}

}  // namespace kx
