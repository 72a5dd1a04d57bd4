#include "net/csocket.h"

#include <algorithm>
#include <limits>
#include <utility>

#include "net/dotted_quad.h"

namespace kx {
namespace {

constexpr char kConnectSource[] = "CSocket.CSocket.Connect";
constexpr char kSendSource[] = "CSocket.SendData";
constexpr char kBindSource[] = "CSocket.Bind";
constexpr char kListenSource[] = "CSocket.Listen";
constexpr char kAcceptSource[] = "CSocket.Accept";
constexpr char kRemoteHostSource[] = "CSocket.RemoteHost";
constexpr char kDestroySource[] = "CSocket.DestroySocket";
constexpr char kRecvSource[] = "CSocket.RecvToBuffer";
constexpr char kGetHostSource[] = "CSocket.PostGetHostEvent";
constexpr char kNotificationSource[] = "CSocket.PostSocketEvent";

constexpr int kWouldBlock = 10035;
constexpr int kNotASocket = 10038;
constexpr int kCannotAssignAddress = 10049;
constexpr int kSendAfterShutdown = 10058;
constexpr int kListenBacklog = 5;
// Receive sizes when the system states none.
constexpr std::int32_t kFallbackStreamChunk = 8192;
constexpr std::int32_t kFallbackDatagramChunk = 65535;

// The port rule: above 65535 (or below 0) overflows; the system takes it as unsigned 16 bits.
std::uint16_t PortOf(std::int64_t port) {
  if (port < 0 || port > 65535) throw SocketError(kErrorOverflow, kOverflowText, "");
  return static_cast<std::uint16_t>(port);
}

// The layer's own numbers have their own texts; the rest are the system's.
std::string DescriptionOf(int number) {
  if (number == kErrorOverflow) return kOverflowText;
  if (number == kErrorWrongProtocolOrState) return kWrongProtocolOrStateText;
  return MSocketSupport::GetErrorDescription(number);
}

bool EndsWith(const std::string& text, const std::string& tail) {
  return text.size() >= tail.size() && text.compare(text.size() - tail.size(), tail.size(), tail) == 0;
}

}  // namespace

CSocket::CSocket(MSocketSupport& support) : support_(support), api_(support.Api()) {
  max_datagram_size_ = support_.InitWinsockService();
  support_.ObjectCreated();
}

CSocket::~CSocket() {
  try {
    DestroySocket();
  } catch (const SocketError&) {
  }
  DropPendingResolve();
  support_.ObjectDestroyed();
  support_.CleanupWinsockService();
}

template <typename Handler, typename... Args>
bool CSocket::RaiseEvent(const Handler& handler, Args&&... args) {
  if (!handler) return true;
  const std::weak_ptr<int> alive = life_;
  const Handler call = handler;  // the handler may replace itself while it runs
  call(std::forward<Args>(args)...);
  return !alive.expired();
}

void CSocket::ThrowError(int number, const std::string& source) const {
  throw SocketError(number, DescriptionOf(number), source);
}

void CSocket::ThrowSystemError(const std::string& source) const {
  ThrowError(api_.LastError(), source);
}

bool CSocket::RaiseOnError(int number, const std::string& source) {
  std::string description = DescriptionOf(number);
  bool cancel_display = false;
  return RaiseEvent(OnError, number, description, std::int32_t{0}, source, std::string(), std::int32_t{0},
                    cancel_display);
}

// ---- the system socket ----

bool CSocket::EnsureSocket() {
  if (socket_handle_ != kNoSocket) return true;
  const NativeSocket handle = vbSocket();
  if (handle == kNoSocket) return false;
  socket_handle_ = handle;
  ReadBufferSizes();
  return true;
}

NativeSocket CSocket::vbSocket() {
  const NativeSocket handle = api_.Open(protocol_ == kProtocolUdp ? SocketKind::kDatagram : SocketKind::kStream);
  if (handle == kNoSocket) return kNoSocket;
  if (!support_.RegisterSocket(handle, *this)) {
    api_.Close(handle);
    return kNoSocket;
  }
  return handle;
}

void CSocket::ReadBufferSizes() {
  if (protocol_ == kProtocolUdp) {
    recv_chunk_size_ = max_datagram_size_ > 0 ? max_datagram_size_ : kFallbackDatagramChunk;
  } else {
    const int size = api_.ReceiveBufferSize(socket_handle_);
    recv_chunk_size_ = size > 0 ? size : kFallbackStreamChunk;
  }
}

void CSocket::DropPendingResolve() {
  if (resolve_handle_ != 0) support_.CancelResolve(std::exchange(resolve_handle_, 0));
}

void CSocket::DestroySocket() {
  recv_buffer_.clear();
  // What was meant for this connection must not reach the next one, nor a late look-up answer.
  send_buffer_.clear();
  is_sending_ = false;
  shutdown_pending_ = false;
  DropPendingResolve();
  if (socket_handle_ == kNoSocket) return;
  const NativeSocket handle = std::exchange(socket_handle_, kNoSocket);
  is_bound_ = false;
  broadcast_on_ = false;
  support_.UnregisterSocket(handle);
  if (api_.Close(handle) != 0) ThrowSystemError(kDestroySource);
}

// ---- operations ----

void CSocket::Connect(std::optional<std::string> strRemoteHost, std::optional<std::int64_t> lngRemotePort) {
  try {
    if (!EnsureSocket()) return;
    if (strRemoteHost && !strRemoteHost->empty()) remote_host_ = *strRemoteHost;
    if (lngRemotePort) {
      if (*lngRemotePort < std::numeric_limits<std::int32_t>::min() ||
          *lngRemotePort > std::numeric_limits<std::int32_t>::max()) {
        ThrowError(kErrorOverflow, "");
      }
      remote_port_ = static_cast<std::int32_t>(*lngRemotePort);
    }
    if (remote_host_.empty()) ThrowError(kCannotAssignAddress, "");
    after_resolve_ = 0;
    const std::uint32_t address = InetAddr(remote_host_);
    if (address != kInaddrNone) {
      // A dotted-quad address: no look-up, and RemoteHostIP stays as it was. A look-up still
      // under way from an earlier Connect would connect this socket a second time.
      DropPendingResolve();
      if (api_.Connect(socket_handle_, {address, PortOf(remote_port_)}) != 0 && api_.LastError() != kWouldBlock) {
        ThrowSystemError("");
      }
      state_ = kStateConnecting;  // the connect notification follows
      return;
    }
    state_ = kStateResolvingHost;
    resolve_handle_ = support_.ResolveHost(remote_host_, *this);
    if (resolve_handle_ == 0) {
      const std::optional<SocketError> recorded = support_.RecordedError();
      DestroySocket();
      if (recorded) throw *recorded;
      ThrowError(kCannotAssignAddress, "");
    }
  } catch (const SocketError& error) {
    throw error.WithSource(kConnectSource);
  }
}

void CSocket::SendData(const SocketValue& varData) {
  try {
    if (protocol_ == kProtocolUdp) {
      if (!EnsureSocket()) return;
    } else if (socket_handle_ == kNoSocket) {
      ThrowError(kErrorWrongProtocolOrState, kSendSource);
    }
    // CloseSocket has closed the sending side (or will, once the buffer is out).
    if (shutdown_pending_) ThrowError(kSendAfterShutdown, kSendSource);
    const ByteArray bytes = ValueBytes(varData);
    send_buffer_.insert(send_buffer_.end(), bytes.begin(), bytes.end());
    is_sending_ = true;
    SendBufferedData();
  } catch (const SocketError& error) {
    if (error.Number() == kNotASocket)
      throw SocketError(kErrorWrongProtocolOrState, kWrongProtocolOrStateText, kSendSource);
    throw error.WithSource(kSendSource);
  }
}

void CSocket::SendBufferedData() {
  is_sending_ = true;
  // A stream may take part of the buffer; the rest is offered again at once, since the system
  // only reports writability again after it has refused bytes.
  for (;;) {
    int sent = 0;
    const std::size_t offered = send_buffer_.size();
    if (protocol_ != kProtocolUdp) {
      sent = api_.Send(socket_handle_, send_buffer_.data(), offered);
    } else if (!remote_host_ip_.empty()) {
      sent =
          api_.SendTo(socket_handle_, send_buffer_.data(), offered, {InetAddr(remote_host_ip_), PortOf(remote_port_)});
    } else if (after_resolve_ == 1 && resolve_handle_ != 0) {
      return;  // the look-up under way sends the buffer when it completes
    } else {
      after_resolve_ = 1;
      resolve_handle_ = support_.ResolveHost(remote_host_, *this);
      sent = 0;
    }
    if (sent < 0) {
      if (api_.LastError() == kWouldBlock) return;  // the write notification offers it again
      ThrowSystemError(kSendSource);
    }
    const auto count = static_cast<std::size_t>(sent);
    if (count < offered) {
      send_buffer_.erase(send_buffer_.begin(), send_buffer_.begin() + static_cast<std::ptrdiff_t>(count));
    } else {
      send_buffer_.clear();
      support_.PostWriteNotification(socket_handle_);  // OnSendComplete follows after this event
    }
    if (!RaiseEvent(OnSendProgress, static_cast<std::int32_t>(count), static_cast<std::int32_t>(send_buffer_.size()))) {
      return;
    }
    if (send_buffer_.empty() || count == 0 || protocol_ == kProtocolUdp || socket_handle_ == kNoSocket) break;
  }
  if (send_buffer_.empty() && shutdown_pending_ && socket_handle_ != kNoSocket) {
    shutdown_pending_ = false;
    api_.ShutdownSend(socket_handle_);
  }
}

void CSocket::GetData(SocketValue& varData, std::optional<int> varType, std::optional<std::int32_t> maxLen) {
  TakeFromBuffer(varData, varType, maxLen, true);
}

void CSocket::PeekData(SocketValue& varData, std::optional<int> varType, std::optional<std::int32_t> maxLen) {
  TakeFromBuffer(varData, varType, maxLen, false);
}

void CSocket::TakeFromBuffer(SocketValue& varData, std::optional<int> varType, std::optional<std::int32_t> maxLen,
                             bool remove) {
  if (recv_buffer_.empty()) return;
  std::size_t count = recv_buffer_.size();
  const std::int32_t limit = maxLen.value_or(0);
  if (limit > 0 && static_cast<std::size_t>(limit) <= count) count = static_cast<std::size_t>(limit);
  // A fixed-size type takes its own size: the bytes after it stay for the next call, and a
  // buffer too short for it gives nothing and keeps everything.
  if (varType) {
    if (const auto size = FixedSizeOf(*varType)) {
      if (count < *size)
        count = 0;
      else
        count = *size;
    } else if (*varType != kVarString && *varType != kVarByteArray) {
      count = 0;  // a type this layer cannot give
    }
  }
  if (count > 0) {
    const ByteArray taken(recv_buffer_.begin(), recv_buffer_.begin() + static_cast<std::ptrdiff_t>(count));
    if (varType) {
      varData = *ValueFromBytes(*varType, taken);
    } else {
      varData = std::string(taken.begin(), taken.end());
    }
    if (remove) recv_buffer_.erase(recv_buffer_.begin(), recv_buffer_.begin() + static_cast<std::ptrdiff_t>(count));
  }
  bytes_received_ = static_cast<std::int32_t>(recv_buffer_.size());
}

void CSocket::CloseSocket() {
  try {
    if (socket_handle_ == kNoSocket) return;
    if (state_ == kStateConnected) {
      state_ = kStateClosing;
      // Bytes still waiting go out first; the peer's close then arrives as a close notification.
      if (send_buffer_.empty()) {
        api_.ShutdownSend(socket_handle_);
      } else {
        shutdown_pending_ = true;
      }
      return;
    }
    DestroySocket();
    state_ = kStateClosed;
  } catch (const SocketError&) {
    state_ = kStateClosed;
  }
}

void CSocket::Bind(std::int32_t lngLocalPort, const std::string& strLocalIP) {
  try {
    if (!EnsureSocket()) return;
    if (!strLocalIP.empty()) local_ip_ = strLocalIP;
    if (lngLocalPort > 0) local_port_ = lngLocalPort;
    const std::uint32_t address = local_ip_.empty() ? 0 : InetAddr(local_ip_);
    if (address == kInaddrNone) ThrowError(kCannotAssignAddress, "");
    if (api_.Bind(socket_handle_, {address, PortOf(local_port_)}) != 0) ThrowSystemError("");
    is_bound_ = true;
  } catch (const SocketError& error) {
    throw error.WithSource(kBindSource);
  }
}

void CSocket::Listen() {
  try {
    if (!EnsureSocket()) return;
    if (!is_bound_) Bind(0, "");
    if (api_.Listen(socket_handle_, kListenBacklog) != 0) ThrowSystemError("");
    state_ = kStateListening;
  } catch (const SocketError& error) {
    state_ = kStateError;
    throw error.WithSource(kListenSource);
  }
}

void CSocket::Accept(NativeSocket requestID) {
  try {
    // The object holds one socket: a listening one it had goes.
    if (socket_handle_ != kNoSocket && socket_handle_ != requestID) {
      DestroySocket();
      state_ = kStateClosed;
    }
    Ipv4Endpoint local{};
    Ipv4Endpoint peer{};
    SocketKind kind{};
    if (api_.LocalEndpoint(requestID, local) != 0 || api_.PeerEndpoint(requestID, peer) != 0 ||
        api_.Kind(requestID, kind) != 0) {
      ThrowSystemError("");
    }
    local_port_ = local.port;
    local_ip_ = InetNtoa(local.address);
    local_host_name_ = local_ip_;
    remote_port_ = peer.port;
    remote_host_ip_ = InetNtoa(peer.address);
    remote_host_ = remote_host_ip_;
    protocol_ = kind == SocketKind::kStream ? kProtocolTcp : kProtocolUdp;
    socket_handle_ = requestID;
    ReadBufferSizes();
    if (!support_.RegisterSocket(requestID, *this)) {
      socket_handle_ = kNoSocket;  // not adopted: the handle stays the caller's
      if (support_.RecordedError()) throw *support_.RecordedError();
      ThrowError(kCannotAssignAddress, "");
    }
    state_ = kStateConnected;
  } catch (const SocketError& error) {
    throw error.WithSource(kAcceptSource);
  }
}

// ---- properties ----

void CSocket::RemoteHost(const std::string& NewValue) {
  remote_host_ = NewValue;
  if (NewValue.empty()) return;
  const std::uint32_t address = InetAddr(NewValue);
  if (address == kInaddrNone) return;
  remote_host_ip_ = InetNtoa(address);
  if (protocol_ != kProtocolUdp || !EnsureSocket()) return;
  const bool broadcast = EndsWith(NewValue, ".255");
  if (broadcast == broadcast_on_) return;
  if (api_.SetBroadcast(socket_handle_, broadcast) != 0) ThrowSystemError(kRemoteHostSource);
  broadcast_on_ = broadcast;
}

void CSocket::Protocol(std::int32_t NewValue) {
  if (socket_handle_ == kNoSocket) protocol_ = NewValue;
}

// ---- notifications ----

void CSocket::PostGetHostEvent(ResolveRequest request, const std::string& address, const std::string& name, int error) {
  // Only the answer to the current look-up counts; an older one (replaced, or from before the
  // socket was closed) is stale, whether it failed or not.
  if (request == 0 || request != resolve_handle_) return;
  resolve_handle_ = 0;
  if (error > 0) {
    state_ = kStateError;
    RaiseOnError(error, "");
    return;
  }
  state_ = kStateHostResolved;
  remote_host_ = name;
  remote_host_ip_ = address;
  if (after_resolve_ == 1) {
    SendBufferedData();
    return;
  }
  int failure = 0;
  try {
    if (api_.Connect(socket_handle_, {InetAddr(address), PortOf(remote_port_)}) != 0) failure = api_.LastError();
  } catch (const SocketError& overflow) {
    failure = overflow.Number();
  }
  if (failure == 0 || failure == kWouldBlock) {
    state_ = kStateConnecting;
    return;
  }
  RaiseOnError(failure, kGetHostSource);  // State stays 5
}

void CSocket::PostSocketEvent(std::uint32_t kind, int error) {
  if (error != 0) {
    state_ = kStateError;
    DestroySocket();
    RaiseOnError(error, "");
    return;
  }
  switch (kind) {
    case kSocketRead: {
      const int count = RecvToBuffer();
      bytes_received_ += count;
      if (count > 0) RaiseEvent(OnDataArrival, static_cast<std::int32_t>(recv_buffer_.size()));
      return;
    }
    case kSocketWrite:
      if (!send_buffer_.empty()) {
        SendBufferedData();
      } else if (is_sending_) {
        is_sending_ = false;
        RaiseEvent(OnSendComplete);
      }
      return;
    case kSocketAccept: AcceptNotification(); return;
    case kSocketConnect: ConnectNotification(); return;
    case kSocketClose: CloseNotification(); return;
    default: return;
  }
}

void CSocket::AcceptNotification() {
  const NativeSocket accepted = api_.Accept(socket_handle_);
  if (accepted == kNoSocket) ThrowSystemError(kNotificationSource);
  // The handler may destroy this object: what is needed afterwards is taken now.
  MSocketSupport& support = support_;
  SocketApi& api = api_;
  RaiseEvent(OnConnectionRequest, accepted);
  // A connection no object adopted would hold its peer forever.
  if (!support.socket_registry_.contains(accepted)) api.Close(accepted);
}

void CSocket::ConnectNotification() {
  Ipv4Endpoint local{};
  if (api_.LocalEndpoint(socket_handle_, local) == 0) {
    local_port_ = local.port;
    local_ip_ = InetNtoa(local.address);
    local_host_name_ = api_.HostNameOf(local.address).value_or(local_ip_);
  }
  state_ = kStateConnected;
  RaiseEvent(OnConnect);
}

void CSocket::CloseNotification() {
  // The peer's last data is read first, each part announced.
  for (;;) {
    int count = 0;
    try {
      count = RecvToBuffer();
    } catch (const SocketError&) {
      break;  // nothing more to read: the close goes on
    }
    if (count <= 0) break;
    if (!RaiseEvent(OnDataArrival, static_cast<std::int32_t>(recv_buffer_.size()))) return;
    if (socket_handle_ == kNoSocket) return;  // the handler closed it
  }
  if (state_ != kStateClosing) {
    state_ = kStateClosing;
    if (!send_buffer_.empty()) {
      const std::weak_ptr<int> alive = life_;  // OnSendProgress may destroy the object
      try {
        SendBufferedData();
      } catch (const SocketError&) {
        // the peer is gone; the close goes on
      }
      if (alive.expired() || socket_handle_ == kNoSocket) return;
    }
  }
  try {
    DestroySocket();
  } catch (const SocketError&) {
  }
  state_ = kStateClosed;
  RaiseEvent(OnClose);
}

int CSocket::RecvToBuffer() {
  // One receive area for the object's life: a read notification should not allocate (and
  // clear) a buffer of the system's receive size each time.
  ByteArray& chunk = recv_chunk_;
  chunk.resize(static_cast<std::size_t>(std::max(recv_chunk_size_, 1)));
  int count = 0;
  if (protocol_ == kProtocolUdp) {
    Ipv4Endpoint from{};
    count = api_.RecvFrom(socket_handle_, chunk.data(), chunk.size(), from);
    if (count >= 0) {
      remote_port_ = from.port;
      remote_host_ip_ = InetNtoa(from.address);
      remote_host_ = api_.HostNameOf(from.address).value_or(remote_host_ip_);
    }
  } else {
    count = api_.Recv(socket_handle_, chunk.data(), chunk.size());
  }
  if (count < 0) ThrowSystemError(kRecvSource);
  recv_buffer_.insert(recv_buffer_.end(), chunk.begin(), chunk.begin() + count);
  return count;
}

}  // namespace kx
