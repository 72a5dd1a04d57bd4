/*
 * Holds the process-wide state behind every CSocket. It starts and stops the socket service, maps
 * handles and look-up requests to their objects, and routes the loop's callbacks to those objects.
 * Each callback handed to the loop carries a weak_ptr to alive_, so work queued before the module
 * is destroyed does nothing afterwards. SocketWindowProc and ResolveCompleted find the object
 * through the tables and catch any std::exception it throws, so an error inside an event never
 * reaches the loop. A failing RegisterSocket or ResolveHost leaves its SocketError in
 * recorded_error_.
 */
#include "net/msocket_support.h"

#include <exception>
#include <vector>

#include "net/csocket.h"

namespace kx {
namespace {

constexpr char kInitSource[] = "MSocketSupport.InitWinsockService";
constexpr char kRegisterSource[] = "MSocketSupport.RegisterSocket";
constexpr char kResolveSource[] = "MSocketSupport.ResolveHost";

// The texts of a failed service start, chosen by the code the start returned.
std::string StartupFailureText(int code) {
  // Codes other than these three give an empty description.
  switch (code) {
    case 10022:
      return std::string("The Windows Sockets version specified by the ") + "application is not supported by this DLL.";
    case 10091: return std::string("The underlying network subsystem is not ") + "ready for network communication.";
    case 10092:
      return std::string("The version of Windows Sockets API support ") +
             "requested is not provided by this particular " + "Windows Sockets implementation.";
    default: return "";
  }
}

}  // namespace

MSocketSupport::MSocketSupport(EventLoop& loop, SocketApi& api) : loop_(loop), api_(api) {}

MSocketSupport::~MSocketSupport() {
  // Cancelling every look-up and unwatching every socket means the loop calls nothing into a
  // destroyed module. The service is stopped only if it was started.
  for (const auto& [request, object] : pending_resolves_) loop_.CancelResolve(request);
  for (const auto& [handle, object] : socket_registry_) loop_.UnwatchSocket(handle);
  if (started_) api_.Cleanup();
}

std::int32_t MSocketSupport::InitWinsockService() {
  // Repeated calls return the cached size and never start the service twice.
  if (started_) return max_datagram_size_;
  const SocketServiceInfo info = api_.Startup();
  if (info.error != 0) {
    const int last = api_.LastError();
    // The socket layer's last error number is preferred, falling back to the code Startup
    // returned. The text is always chosen by the Startup code.
    throw SocketError(last != 0 ? last : info.error, StartupFailureText(info.error), kInitSource);
  }
  started_ = true;
  max_datagram_size_ = static_cast<std::int32_t>(info.max_datagram_size);
  return max_datagram_size_;
}

void MSocketSupport::CleanupWinsockService() {
  // A second object may still be alive without a socket; stopping the service under it would
  // make its next socket fail.
  if (!socket_registry_.empty() || !started_ || live_objects_ > 0) return;
  api_.Cleanup();
  started_ = false;
}

void MSocketSupport::Record(int number, const std::string& source) {
  // A message window that cannot be made is reported as a cancelled operation.
  const std::string text = number == 10004 ? "The operation was canceled." : GetErrorDescription(number);
  recorded_error_ = SocketError(number, text, source);
}

bool MSocketSupport::RegisterSocket(NativeSocket handle, CSocket& object) {
  // operator[] replaces any earlier entry for the same handle.
  socket_registry_[handle] = &object;
  const bool watched = loop_.WatchSocket(
      handle, kSocketEventMask, [this, alive = std::weak_ptr<int>(alive_)](const SocketNotification& notification) {
        if (!alive.expired()) SocketWindowProc(notification);
      });
  if (!watched) {
    Record(api_.LastError(), kRegisterSource);
    socket_registry_.erase(handle);  // the caller closes the socket: no entry may outlive it
    return false;
  }
  return true;
}

bool MSocketSupport::UnregisterSocket(NativeSocket handle) {
  // For kNoSocket or an empty registry this returns false without touching the loop.
  if (socket_registry_.empty() || handle == kNoSocket) return false;
  loop_.UnwatchSocket(handle);
  socket_registry_.erase(handle);
  return true;
}

ResolveRequest MSocketSupport::ResolveHost(const std::string& host, CSocket& object) {
  // One look-up per object: a newer one replaces the older, whose answer would be stale.
  std::vector<ResolveRequest> replaced;
  for (const auto& [request, owner] : pending_resolves_) {
    if (owner == &object) replaced.push_back(request);
  }
  for (const ResolveRequest request : replaced) CancelResolve(request);

  const ResolveRequest request =
      loop_.ResolveHostName(host, [this, alive = std::weak_ptr<int>(alive_)](const ResolveCompletion& completion) {
        if (!alive.expired()) ResolveCompleted(completion);
      });
  // 0 is the loop's sign that the look-up never started, so no entry is made for it.
  if (request == 0) {
    Record(api_.LastError(), kResolveSource);
    return 0;
  }
  pending_resolves_[request] = &object;
  return request;
}

void MSocketSupport::CancelResolve(ResolveRequest request) {
  // Only a request still in the table is cancelled in the loop, so unknown or already completed
  // requests are ignored.
  if (pending_resolves_.erase(request) != 0) loop_.CancelResolve(request);
}

void MSocketSupport::PostWriteNotification(NativeSocket handle) {
  loop_.Post([this, handle, alive = std::weak_ptr<int>(alive_)] {
    // The write notification (error 0) takes the same route as a real one, so it is dropped if the
    // handle was unregistered before it ran.
    if (!alive.expired()) SocketWindowProc(SocketNotification{handle, kSocketWrite, 0});
  });
}

void MSocketSupport::SocketWindowProc(const SocketNotification& notification) {
  const auto it = socket_registry_.find(notification.socket);
  // A notification queued before its socket was unregistered finds no entry here and is dropped.
  if (it == socket_registry_.end()) return;
  // Errors raised while a notification is handled go no further.
  try {
    it->second->PostSocketEvent(notification.kind, notification.error);
  } catch (const std::exception&) {
  }
}

void MSocketSupport::ResolveCompleted(const ResolveCompletion& completion) {
  const auto it = pending_resolves_.find(completion.request);
  if (it == pending_resolves_.end()) return;
  CSocket* object = it->second;
  // The entry is erased before the call, so the object may start a new look-up or destroy itself
  // inside PostGetHostEvent without the table holding a dangling entry.
  pending_resolves_.erase(it);
  try {
    object->PostGetHostEvent(completion.request, completion.first_address, completion.official_name, completion.error);
  } catch (const std::exception&) {
  }
}

}  // namespace kx
