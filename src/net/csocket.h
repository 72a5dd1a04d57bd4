#pragma once
// One network connection that never blocks its caller: TCP (the default) or UDP, with a receive
// buffer and a send buffer. Operations return at once; what happens later on the wire arrives as
// events, raised on the loop's thread from inside the notification that brought it. An event
// handler may call any operation, and may destroy the object.
//
// Synchronous failures are raised as SocketError (number, description, source); asynchronous ones
// arrive as OnError. The numbers are the Windows Sockets numbers on every platform.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "net/msocket_support.h"
#include "net/socket_value.h"

namespace kx {

// Values of State.
inline constexpr std::int32_t kStateClosed = 0;
inline constexpr std::int32_t kStateListening = 2;
inline constexpr std::int32_t kStateResolvingHost = 4;
inline constexpr std::int32_t kStateHostResolved = 5;
inline constexpr std::int32_t kStateConnecting = 6;
inline constexpr std::int32_t kStateConnected = 7;
inline constexpr std::int32_t kStateClosing = 8;
inline constexpr std::int32_t kStateError = 9;

// Values of Protocol.
inline constexpr std::int32_t kProtocolTcp = 0;
inline constexpr std::int32_t kProtocolUdp = 1;

class CSocket {
 public:
  // Starts the socket service through `support` (raises SocketError when it cannot start).
  explicit CSocket(MSocketSupport& support);
  ~CSocket();
  CSocket(const CSocket&) = delete;
  CSocket& operator=(const CSocket&) = delete;

  // "Send data to remote computer"
  void SendData(const SocketValue& varData);
  // "Look at incoming data without removing it from the buffer"
  void PeekData(SocketValue& varData, std::optional<int> varType = std::nullopt,
                std::optional<std::int32_t> maxLen = std::nullopt);
  // "Listen for incoming connection requests"
  void Listen();
  // "Retrieve data sent by the remote computer"
  void GetData(SocketValue& varData, std::optional<int> varType = std::nullopt,
               std::optional<std::int32_t> maxLen = std::nullopt);
  // "Connect to the remote computer"
  void Connect(std::optional<std::string> strRemoteHost = std::nullopt,
               std::optional<std::int64_t> lngRemotePort = std::nullopt);
  // "Close current connection"
  void CloseSocket();
  // "Binds socket to specific port and adapter"
  void Bind(std::int32_t lngLocalPort, const std::string& strLocalIP);
  // "Accept an incoming connection request"
  void Accept(NativeSocket requestID);

  std::int32_t State() const { return state_; }
  // " Returns the socket handle"
  NativeSocket SocketHandle() const { return socket_handle_; }
  // "Returns/Sets the port to be connected to on the remote computer"
  std::int32_t RemotePort() const { return remote_port_; }
  void RemotePort(std::int32_t NewValue) { remote_port_ = NewValue; }
  // "Returns the remote host IP address"
  const std::string& RemoteHostIP() const { return remote_host_ip_; }
  // "Returns/Sets the name used to identify the remote computer"
  const std::string& RemoteHost() const { return remote_host_; }
  void RemoteHost(const std::string& NewValue);
  // "Returns/Sets the socket protocol"
  std::int32_t Protocol() const { return protocol_; }
  void Protocol(std::int32_t NewValue);
  // "Returns/Sets the port used on the local computer"
  std::int32_t LocalPort() const { return local_port_; }
  void LocalPort(std::int32_t NewValue) { local_port_ = NewValue; }
  // "Returns the local machine IP address"
  const std::string& LocalIP() const { return local_ip_; }
  // "Returns the local machine name"
  const std::string& LocalHostName() const { return local_host_name_; }
  // "Returns the number of bytes received on this connection"
  std::int32_t BytesReceived() const { return bytes_received_; }

  // Events, in their order. Handlers are optional.
  // "Occurs when the connection has been closed"
  std::function<void()> OnClose;
  // "Occurs connect operation is completed"
  std::function<void()> OnConnect;
  std::function<void(NativeSocket requestID)> OnConnectionRequest;
  // bytesTotal: the length of the whole receive buffer.
  std::function<void(std::int32_t bytesTotal)> OnDataArrival;
  // What the handler puts into Description or CancelDisplay is ignored.
  std::function<void(int Number, std::string& Description, std::int32_t Scode, const std::string& Source,
                     const std::string& HelpFile, std::int32_t HelpContext, bool& CancelDisplay)>
      OnError;
  std::function<void()> OnSendComplete;
  std::function<void(std::int32_t bytesSent, std::int32_t bytesRemaining)> OnSendProgress;

  // Fields without a property, read-only, for diagnostics.
  bool IsSending() const { return is_sending_; }
  bool IsBound() const { return is_bound_; }
  bool BroadcastOn() const { return broadcast_on_; }
  std::int32_t RecvChunkSize() const { return recv_chunk_size_; }
  std::int32_t MaxDatagramSize() const { return max_datagram_size_; }
  std::size_t SendBufferLength() const { return send_buffer_.size(); }
  std::size_t RecvBufferLength() const { return recv_buffer_.size(); }

 private:
  friend class MSocketSupport;
  // Called by the support module only: a notification for this object's socket, and the
  // completion of its host look-up.
  void PostSocketEvent(std::uint32_t kind, int error);
  void PostGetHostEvent(ResolveRequest request, const std::string& address, const std::string& name, int error);

  bool EnsureSocket();
  NativeSocket vbSocket();
  void ReadBufferSizes();
  void DestroySocket();
  void DropPendingResolve();
  void SendBufferedData();
  int RecvToBuffer();
  void TakeFromBuffer(SocketValue& varData, std::optional<int> varType, std::optional<std::int32_t> maxLen,
                      bool remove);
  void CloseNotification();
  void AcceptNotification();
  void ConnectNotification();
  [[noreturn]] void ThrowError(int number, const std::string& source) const;
  [[noreturn]] void ThrowSystemError(const std::string& source) const;
  // Raises OnError; false when a handler destroyed the object meanwhile.
  bool RaiseOnError(int number, const std::string& source);
  // Calls an event handler; false when the handler destroyed the object.
  template <typename Handler, typename... Args>
  bool RaiseEvent(const Handler& handler, Args&&... args);

  MSocketSupport& support_;
  SocketApi& api_;

  std::int32_t after_resolve_ = 0;  // 0 connect, 1 send the send buffer
  std::int32_t protocol_ = kProtocolTcp;
  std::int32_t state_ = kStateClosed;
  std::int32_t bytes_received_ = 0;
  std::string local_host_name_;
  std::string local_ip_;
  std::int32_t local_port_ = 0;
  std::string remote_host_;
  std::string remote_host_ip_;
  std::int32_t remote_port_ = 0;
  NativeSocket socket_handle_ = kNoSocket;
  ResolveRequest resolve_handle_ = 0;
  ByteArray send_buffer_;
  ByteArray recv_buffer_;
  ByteArray recv_chunk_;  // where one receive lands before it joins recv_buffer_
  std::int32_t recv_chunk_size_ = 0;
  std::int32_t max_datagram_size_ = 0;
  bool is_bound_ = false;
  bool is_sending_ = false;
  bool broadcast_on_ = false;
  // CloseSocket came while bytes still waited to be handed over: the sending side is shut down
  // once they are.
  bool shutdown_pending_ = false;
  // Expires with the object, so that code running after an event handler can tell.
  std::shared_ptr<int> life_ = std::make_shared<int>(0);
};

}  // namespace kx
