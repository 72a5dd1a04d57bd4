#pragma once
// A thin shim over the system's IPv4 sockets (Winsock on Windows, BSD sockets elsewhere).
//
// Every failing call returns -1 (or kNoSocket) and leaves its reason in LastError() as a Windows
// Sockets error number on every platform (10035 would block, 10061 refused, ...), so that the
// socket layer above speaks one set of numbers. A connect that has started but not finished
// answers 10035, as Winsock does for a non-blocking socket.
//
// Sockets are blocking until an EventLoop watches them; peers that run on their own thread (tests)
// use them blocking, with WaitReadable to stay bounded in time.

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

#include "platform/event_loop.h"

namespace kx {

// inet_addr's answer for text that is not an address.
inline constexpr std::uint32_t kInaddrNone = 0xFFFFFFFFu;

struct Ipv4Endpoint {
  std::uint32_t address = 0;  // network byte order, as inet_addr gives it
  std::uint16_t port = 0;     // host byte order
};

enum class SocketKind { kStream, kDatagram };

struct SocketServiceInfo {
  int error = 0;                        // 0, or why the service did not start
  std::uint16_t max_datagram_size = 0;  // the largest datagram the service takes
  std::uint16_t version = 0x0101;       // granted: major version in the low byte, minor in the high
  std::uint16_t max_sockets = 0;        // how many sockets the service says it can open
};

class SocketApi {
 public:
  virtual ~SocketApi() = default;

  // Starts and stops the socket service (version 1.1); each Startup that succeeded needs a Cleanup,
  // which answers 0 or the service's error number.
  virtual SocketServiceInfo Startup() = 0;
  virtual int Cleanup() = 0;

  virtual NativeSocket Open(SocketKind kind) = 0;
  virtual int Close(NativeSocket s) = 0;
  virtual int Bind(NativeSocket s, const Ipv4Endpoint& local) = 0;
  virtual int Listen(NativeSocket s, int backlog) = 0;
  virtual NativeSocket Accept(NativeSocket s) = 0;
  virtual int Connect(NativeSocket s, const Ipv4Endpoint& remote) = 0;
  // Closes the sending side only.
  virtual int ShutdownSend(NativeSocket s) = 0;

  // Byte counts, or -1.
  virtual int Send(NativeSocket s, const std::uint8_t* data, std::size_t size) = 0;
  virtual int SendTo(NativeSocket s, const std::uint8_t* data, std::size_t size, const Ipv4Endpoint& to) = 0;
  // 0 when the peer has closed and nothing is left.
  virtual int Recv(NativeSocket s, std::uint8_t* data, std::size_t size) = 0;
  virtual int RecvFrom(NativeSocket s, std::uint8_t* data, std::size_t size, Ipv4Endpoint& from) = 0;

  virtual int LocalEndpoint(NativeSocket s, Ipv4Endpoint& out) = 0;
  virtual int PeerEndpoint(NativeSocket s, Ipv4Endpoint& out) = 0;
  virtual int Kind(NativeSocket s, SocketKind& out) = 0;
  // The system's receive buffer size (SO_RCVBUF), or -1.
  virtual int ReceiveBufferSize(NativeSocket s) = 0;
  virtual int SetBroadcast(NativeSocket s, bool on) = 0;
  virtual int GetBroadcast(NativeSocket s, bool& on) = 0;

  // Reverse look-up of an address (gethostbyaddr); nothing when no name is found.
  virtual std::optional<std::string> HostNameOf(std::uint32_t address) = 0;

  // The reason of the calling thread's last failure, a Windows Sockets number.
  virtual int LastError() const = 0;

  // Blocks until `s` has data or a connection waiting (or the peer closed), at most `timeout`.
  virtual bool WaitReadable(NativeSocket s, std::chrono::milliseconds timeout) = 0;
};

}  // namespace kx
