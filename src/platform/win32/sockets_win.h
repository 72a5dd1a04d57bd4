/*
 * Declares the Windows implementation of each SocketApi operation; failures come back as -1 or
 * kNoSocket, and LastError then gives the Winsock code.
 */
#pragma once
// The socket shim over Winsock ("ws2_32.dll"). No Win32 type appears here.

#include "platform/sockets.h"

namespace kx {

// Keeps no state of its own, so one instance can serve any number of sockets; the Winsock service
// it wraps is process-wide, counted by Startup and Cleanup.
class Win32SocketApi final : public SocketApi {
 public:
  SocketServiceInfo Startup() override;
  int Cleanup() override;
  NativeSocket Open(SocketKind kind) override;
  int Close(NativeSocket s) override;
  int Bind(NativeSocket s, const Ipv4Endpoint& local) override;
  int Listen(NativeSocket s, int backlog) override;
  NativeSocket Accept(NativeSocket s) override;
  int Connect(NativeSocket s, const Ipv4Endpoint& remote) override;
  int ShutdownSend(NativeSocket s) override;
  int Send(NativeSocket s, const std::uint8_t* data, std::size_t size) override;
  int SendTo(NativeSocket s, const std::uint8_t* data, std::size_t size, const Ipv4Endpoint& to) override;
  int Recv(NativeSocket s, std::uint8_t* data, std::size_t size) override;
  int RecvFrom(NativeSocket s, std::uint8_t* data, std::size_t size, Ipv4Endpoint& from) override;
  int LocalEndpoint(NativeSocket s, Ipv4Endpoint& out) override;
  int PeerEndpoint(NativeSocket s, Ipv4Endpoint& out) override;
  int Kind(NativeSocket s, SocketKind& out) override;
  int ReceiveBufferSize(NativeSocket s) override;
  int SetBroadcast(NativeSocket s, bool on) override;
  int GetBroadcast(NativeSocket s, bool& on) override;
  std::optional<std::string> HostNameOf(std::uint32_t address) override;
  // Meaningful only right after the failing call, on the same thread, as Winsock keeps the error
  // per thread.
  int LastError() const override;
  bool WaitReadable(NativeSocket s, std::chrono::milliseconds timeout) override;
};

}  // namespace kx
