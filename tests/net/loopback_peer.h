#pragma once
// Small servers on 127.0.0.1 for the socket tests: each listens on a port of the system's
// choosing, runs a script on the first connection on its own thread with plain blocking sockets,
// and gives up by itself when nobody comes or the other side stays silent.

#include <atomic>
#include <chrono>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <thread>

#include "platform/sockets.h"

namespace kx::test {

// 127.0.0.1 in network byte order.
inline constexpr std::uint32_t kLoopback = 0x0100007Fu;

class PeerSession {
 public:
  PeerSession(SocketApi& api, NativeSocket socket, std::chrono::steady_clock::time_point deadline)
      : api_(api), socket_(socket), deadline_(deadline) {}

  bool Send(std::string_view bytes);
  // Reads until `count` bytes came, the other side closed, or time ran out.
  std::string Receive(std::size_t count);
  std::string ReceiveUntilClosed();
  // What one receive gives: empty when the other side closed or time ran out.
  std::string ReceiveSome();
  // Waits until `flag` is set by the test, or time runs out.
  bool WaitFor(const std::atomic<bool>& flag);
  void Close();
  NativeSocket socket() const { return socket_; }

 private:
  SocketApi& api_;
  NativeSocket socket_;
  std::chrono::steady_clock::time_point deadline_;
};

class LoopbackPeer {
 public:
  using Script = std::function<void(PeerSession&)>;
  LoopbackPeer(SocketApi& api, Script script, std::chrono::milliseconds patience = std::chrono::seconds(10));
  ~LoopbackPeer();
  LoopbackPeer(const LoopbackPeer&) = delete;
  LoopbackPeer& operator=(const LoopbackPeer&) = delete;

  std::uint16_t port() const { return port_; }
  // Waits for the script to end. What the script recorded is safe to read afterwards.
  void Join();

 private:
  SocketApi& api_;
  NativeSocket listener_ = kNoSocket;
  std::uint16_t port_ = 0;
  std::thread thread_;
};

// Answers datagrams sent to 127.0.0.1:port() with the same bytes, `datagrams` times at most.
class UdpEchoPeer {
 public:
  UdpEchoPeer(SocketApi& api, int datagrams, std::chrono::milliseconds patience = std::chrono::seconds(10));
  ~UdpEchoPeer();
  UdpEchoPeer(const UdpEchoPeer&) = delete;
  UdpEchoPeer& operator=(const UdpEchoPeer&) = delete;
  std::uint16_t port() const { return port_; }
  void Join();

 private:
  SocketApi& api_;
  NativeSocket socket_ = kNoSocket;
  std::uint16_t port_ = 0;
  std::thread thread_;
};

// A loopback port where nothing listens: connections to it are refused.
std::uint16_t RefusingLoopbackPort(SocketApi& api);

}  // namespace kx::test
