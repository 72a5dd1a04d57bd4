#include "net/loopback_peer.h"

#include <stdexcept>
#include <vector>

namespace kx::test {
namespace {

using SteadyClock = std::chrono::steady_clock;

// Gives the time left until the deadline, clamped at zero, so a passed deadline yields a zero
// timeout rather than a negative one.
std::chrono::milliseconds Left(SteadyClock::time_point deadline) {
  const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - SteadyClock::now());
  return std::max(left, std::chrono::milliseconds(0));
}

}  // namespace

// Loops because one send may take only part of the bytes: after 3 of "hello" are sent, "lo"
// remains. It returns false on the first send that takes nothing or fails; bytes already sent stay
// sent.
bool PeerSession::Send(std::string_view bytes) {
  while (!bytes.empty()) {
    const int sent = api_.Send(socket_, reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size());
    if (sent <= 0) return false;
    bytes.remove_prefix(static_cast<std::size_t>(sent));
  }
  return true;
}

// Each receive is capped at what is still missing, so no more than count bytes are read. Every
// wait uses the time left to the one session deadline, which bounds the whole call rather than
// each read.
std::string PeerSession::Receive(std::size_t count) {
  std::string got;
  std::vector<std::uint8_t> chunk(65536);
  while (got.size() < count) {
    if (!api_.WaitReadable(socket_, Left(deadline_))) break;
    const int n = api_.Recv(socket_, chunk.data(), std::min(chunk.size(), count - got.size()));
    if (n <= 0) break;
    got.append(reinterpret_cast<const char*>(chunk.data()), static_cast<std::size_t>(n));
  }
  return got;
}

std::string PeerSession::ReceiveSome() {
  std::vector<std::uint8_t> chunk(65536);
  if (!api_.WaitReadable(socket_, Left(deadline_))) return {};
  const int n = api_.Recv(socket_, chunk.data(), chunk.size());
  if (n <= 0) return {};
  return std::string(reinterpret_cast<const char*>(chunk.data()), static_cast<std::size_t>(n));
}

// The largest size_t value can never be reached as a count. Receive therefore stops only when the
// other side closes, a receive fails, or the deadline passes.
std::string PeerSession::ReceiveUntilClosed() {
  return Receive(static_cast<std::size_t>(-1));
}

// Polls every 2 ms, because the flag is set from the test thread with nothing to wake this one.
bool PeerSession::WaitFor(const std::atomic<bool>& flag) {
  while (!flag.load()) {
    if (SteadyClock::now() >= deadline_) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  return true;
}

void PeerSession::Close() {
  if (socket_ == kNoSocket) return;
  api_.Close(socket_);
  socket_ = kNoSocket;
}

// Binding to port 0 lets the system choose the port, and LocalEndpoint reads it back. If any step
// fails, the constructor throws with the shim's last error before a thread is started.
LoopbackPeer::LoopbackPeer(SocketApi& api, Script script, std::chrono::milliseconds patience) : api_(api) {
  listener_ = api_.Open(SocketKind::kStream);
  Ipv4Endpoint bound{};
  if (listener_ == kNoSocket || api_.Bind(listener_, {kLoopback, 0}) != 0 || api_.Listen(listener_, 5) != 0 ||
      api_.LocalEndpoint(listener_, bound) != 0) {
    throw std::runtime_error("test peer cannot listen on 127.0.0.1, error " + std::to_string(api_.LastError()));
  }
  port_ = bound.port;
  const auto deadline = SteadyClock::now() + patience;
  // The thread captures this, so the object must outlive it, which Join in the destructor ensures.
  // If nobody connects before the deadline, the thread returns and the script never runs.
  thread_ = std::thread([this, deadline, script = std::move(script)] {
    if (!api_.WaitReadable(listener_, Left(deadline))) return;
    const NativeSocket connection = api_.Accept(listener_);
    if (connection == kNoSocket) return;
    PeerSession session(api_, connection, deadline);
    script(session);
    session.Close();
  });
}

// The listener is closed only after the join, so it stays open while the thread may still be
// waiting on it or accepting from it.
void LoopbackPeer::Join() {
  if (thread_.joinable()) thread_.join();
  if (listener_ != kNoSocket) {
    api_.Close(listener_);
    listener_ = kNoSocket;
  }
}

LoopbackPeer::~LoopbackPeer() {
  Join();
}

UdpEchoPeer::UdpEchoPeer(SocketApi& api, int datagrams, std::chrono::milliseconds patience) : api_(api) {
  socket_ = api_.Open(SocketKind::kDatagram);
  Ipv4Endpoint bound{};
  if (socket_ == kNoSocket || api_.Bind(socket_, {kLoopback, 0}) != 0 || api_.LocalEndpoint(socket_, bound) != 0) {
    throw std::runtime_error("test peer cannot bind 127.0.0.1, error " + std::to_string(api_.LastError()));
  }
  port_ = bound.port;
  const auto deadline = SteadyClock::now() + patience;
  // Echoes at most `datagrams` datagrams back to their senders. A wait that times out or a failed
  // receive ends the thread early, while a zero-length datagram (got 0) is echoed like any other.
  thread_ = std::thread([this, deadline, datagrams] {
    std::vector<std::uint8_t> buffer(65536);
    for (int i = 0; i < datagrams; ++i) {
      if (!api_.WaitReadable(socket_, Left(deadline))) return;
      Ipv4Endpoint from{};
      const int got = api_.RecvFrom(socket_, buffer.data(), buffer.size(), from);
      if (got < 0) return;
      api_.SendTo(socket_, buffer.data(), static_cast<std::size_t>(got), from);
    }
  });
}

void UdpEchoPeer::Join() {
  if (thread_.joinable()) thread_.join();
  if (socket_ != kNoSocket) {
    api_.Close(socket_);
    socket_ = kNoSocket;
  }
}

UdpEchoPeer::~UdpEchoPeer() {
  Join();
}

// Binds a probe to a system-chosen port and closes it without ever listening, so the returned port
// is one where nothing listens.
std::uint16_t RefusingLoopbackPort(SocketApi& api) {
  const NativeSocket probe = api.Open(SocketKind::kStream);
  Ipv4Endpoint bound{};
  api.Bind(probe, {kLoopback, 0});
  api.LocalEndpoint(probe, bound);
  api.Close(probe);
  return bound.port;
}

}  // namespace kx::test
