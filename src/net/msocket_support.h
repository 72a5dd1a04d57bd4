#pragma once
// The support shared by all CSocket objects of the process: starts the socket service once,
// maps socket handles (SocketRegistry) and host-look-up requests (PendingResolves) back to their
// objects, hands the loop's notifications to them, and turns error numbers into texts.
//
// One per process, made by the program (or a test) with the event loop and socket shim it runs
// on, and outliving every CSocket made with it. The loop's hidden message window is the
// platform's business (see Win32EventLoop); this module only watches and unwatches sockets.

#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "net/socket_error.h"
#include "platform/event_loop.h"
#include "platform/sockets.h"

namespace kx {

class CSocket;

// The events every socket is watched for: read, write, accept, connect and close.
inline constexpr std::uint32_t kSocketEventMask = 59;

class MSocketSupport {
 public:
  MSocketSupport(EventLoop& loop, SocketApi& api);
  ~MSocketSupport();
  MSocketSupport(const MSocketSupport&) = delete;
  MSocketSupport& operator=(const MSocketSupport&) = delete;

  // Starts the socket service on the first call and returns the largest datagram size it
  // reported; later calls return that at once. Raises SocketError when the service cannot start.
  std::int32_t InitWinsockService();
  // Stops the service when no socket is registered and no socket object is left to use it.
  void CleanupWinsockService();

  // False when the system refuses; RecordedError() then says why.
  bool RegisterSocket(NativeSocket handle, CSocket& object);
  bool UnregisterSocket(NativeSocket handle);

  // Starts an asynchronous look-up for `object`, replacing any it has pending. 0 when it cannot
  // start; RecordedError() then says why.
  ResolveRequest ResolveHost(const std::string& host, CSocket& object);
  // Drops a pending look-up: nothing of it reaches its object any more.
  void CancelResolve(ResolveRequest request);

  static std::string GetErrorDescription(int number);

  // The error that the last failing RegisterSocket or ResolveHost recorded.
  const std::optional<SocketError>& RecordedError() const { return recorded_error_; }

  // Queues a write notification for `handle`, handled once the current event has returned.
  void PostWriteNotification(NativeSocket handle);

  EventLoop& Loop() { return loop_; }
  SocketApi& Api() { return api_; }

  // What the process-wide tables hold now.
  bool IsStarted() const { return started_; }
  std::size_t RegisteredSockets() const { return socket_registry_.size(); }
  bool IsRegistered(NativeSocket handle) const { return socket_registry_.contains(handle); }
  std::size_t PendingResolves() const { return pending_resolves_.size(); }

 private:
  friend class CSocket;
  void ObjectCreated() { ++live_objects_; }
  void ObjectDestroyed() { --live_objects_; }

  // The hidden window's procedure: the object of the socket or request, or nothing.
  void SocketWindowProc(const SocketNotification& notification);
  void ResolveCompleted(const ResolveCompletion& completion);
  void Record(int number, const std::string& source);

  EventLoop& loop_;
  SocketApi& api_;
  bool started_ = false;
  std::int32_t max_datagram_size_ = 0;
  std::size_t live_objects_ = 0;
  // Neither table owns its objects: an object removes its entries before it goes.
  std::map<NativeSocket, CSocket*> socket_registry_;
  std::map<ResolveRequest, CSocket*> pending_resolves_;
  std::optional<SocketError> recorded_error_;
  // Work queued on the loop checks this before touching the module.
  std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};

}  // namespace kx
