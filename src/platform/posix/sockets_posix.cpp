/*
 * Implements the socket shim on POSIX sockets while answering as Winsock would. Most failures go
 * through Fail, which turns errno into a Windows Sockets number kept as the thread's last error. A
 * connect still under way, a send on an unconnected stream and a truncated datagram set their
 * numbers directly instead. When an event loop is attached, the calls that change what a socket
 * can report next are passed on to it. Wherever a loop notice sits between a system call and Fail,
 * errno is saved first and restored, so the loop's own calls cannot replace the reason.
 */
#include "platform/posix/sockets_posix.h"

#include <arpa/inet.h>
#include <netdb.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>

#include "platform/posix/event_loop_posix.h"
#include "platform/posix/socket_errors_posix.h"

namespace kx {
namespace {

// What Winsock's maximum datagram size reports for version 1.1.
constexpr std::uint16_t kMaxDatagramSize = 65467;

// Always returns -1, so callers can write return Fail(). It must run while errno still holds the
// failing call's value.
int Fail() {
  posix::SetLastSocketError(posix::WsaErrorFromErrno(errno));
  return -1;
}

// The address is already in network byte order and is stored unchanged; only the port is
// converted.
sockaddr_in ToSockaddr(const Ipv4Endpoint& endpoint) {
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = endpoint.address;
  address.sin_port = htons(endpoint.port);
  return address;
}

Ipv4Endpoint FromSockaddr(const sockaddr_in& address) {
  return {address.sin_addr.s_addr, ntohs(address.sin_port)};
}

// getpeername succeeds only on a connected socket, so this tells a stream with no peer apart from
// one whose buffer is merely full.
bool IsConnected(int fd) {
  sockaddr_in peer{};
  socklen_t length = sizeof peer;
  return ::getpeername(fd, reinterpret_cast<sockaddr*>(&peer), &length) == 0;
}

}  // namespace

// Nothing is started on POSIX; the fixed values only mirror the Winsock reply.
SocketServiceInfo PosixSocketApi::Startup() {
  // What Winsock answers a request for version 1.1.
  return {0, kMaxDatagramSize, 0x0101, 32767};
}

NativeSocket PosixSocketApi::Open(SocketKind kind) {
  // Close-on-exec keeps these sockets out of programs spawned later.
  const int fd = kind == SocketKind::kDatagram ? ::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, IPPROTO_UDP)
                                               : ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, IPPROTO_TCP);
  if (fd < 0) return Fail();
  return fd;
}

int PosixSocketApi::Close(NativeSocket s) {
  // Closing a socket ends its notifications, as closesocket does.
  if (loop_) loop_->NoteClosed(s);
  return ::close(static_cast<int>(s)) == 0 ? 0 : Fail();
}

int PosixSocketApi::Bind(NativeSocket s, const Ipv4Endpoint& local) {
  const int fd = static_cast<int>(s);
  // Windows lets a port whose last connection lingers in TIME_WAIT be bound again at once.
  SocketKind kind{};
  // If Kind fails, the option is simply skipped and bind reports the error. Datagram sockets never
  // get SO_REUSEADDR.
  if (Kind(s, kind) == 0 && kind == SocketKind::kStream) {
    const int on = 1;
    ::setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
  }
  const sockaddr_in address = ToSockaddr(local);
  return ::bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0 ? 0 : Fail();
}

int PosixSocketApi::Listen(NativeSocket s, int backlog) {
  if (::listen(static_cast<int>(s), backlog) != 0) return Fail();
  // The loop hears of a listening socket only after listen succeeded.
  if (loop_) loop_->NoteListening(s);
  return 0;
}

NativeSocket PosixSocketApi::Accept(NativeSocket s) {
  const int fd = ::accept4(static_cast<int>(s), nullptr, nullptr, SOCK_CLOEXEC);
  // The accept notice runs whether or not accept4 succeeded, so errno is kept around it for Fail.
  const int saved = errno;
  if (loop_) loop_->NoteAcceptCalled(s);
  errno = saved;
  if (fd < 0) return Fail();
  return fd;
}

int PosixSocketApi::Connect(NativeSocket s, const Ipv4Endpoint& remote) {
  const sockaddr_in address = ToSockaddr(remote);
  const int rc = ::connect(static_cast<int>(s), reinterpret_cast<const sockaddr*>(&address), sizeof address);
  const int saved = errno;
  // A connect that finished at once and one still in progress both notify the loop; only other
  // errors skip the notice.
  if (rc == 0 || saved == EINPROGRESS) {
    if (loop_) loop_->NoteConnectStarted(s);
  }
  if (rc == 0) return 0;
  if (saved == EINPROGRESS) {
    posix::SetLastSocketError(10035);  // Winsock's answer for a connect under way
    return -1;
  }
  errno = saved;
  return Fail();
}

int PosixSocketApi::ShutdownSend(NativeSocket s) {
  return ::shutdown(static_cast<int>(s), SHUT_WR) == 0 ? 0 : Fail();
}

int PosixSocketApi::Send(NativeSocket s, const std::uint8_t* data, std::size_t size) {
  const int fd = static_cast<int>(s);
  // MSG_NOSIGNAL turns a write to a closed peer into EPIPE instead of a SIGPIPE that would end the
  // process.
  const ssize_t sent = ::send(fd, data, size, MSG_NOSIGNAL);
  if (sent >= 0) return static_cast<int>(sent);
  const int saved = errno;
  // A stream that is not connected (yet) answers "not connected" on Windows, whatever the state.
  if ((saved == EAGAIN || saved == EPIPE) && !IsConnected(fd)) {
    posix::SetLastSocketError(10057);
    return -1;
  }
  // Only a would-block on a connected socket is reported to the loop.
  if (saved == EAGAIN && loop_) loop_->NoteSendWouldBlock(s);
  // Restored because IsConnected may have changed errno.
  errno = saved;
  return Fail();
}

int PosixSocketApi::SendTo(NativeSocket s, const std::uint8_t* data, std::size_t size, const Ipv4Endpoint& to) {
  const sockaddr_in address = ToSockaddr(to);
  const ssize_t sent = ::sendto(static_cast<int>(s), data, size, MSG_NOSIGNAL,
                                reinterpret_cast<const sockaddr*>(&address), sizeof address);
  if (sent >= 0) return static_cast<int>(sent);
  // Datagram sends have no not-connected mapping; only EAGAIN is reported to the loop.
  if (errno == EAGAIN && loop_) {
    const int saved = errno;
    loop_->NoteSendWouldBlock(s);
    errno = saved;
  }
  return Fail();
}

int PosixSocketApi::Recv(NativeSocket s, std::uint8_t* data, std::size_t size) {
  const ssize_t got = ::recv(static_cast<int>(s), data, size, 0);
  const int saved = errno;
  // Every receive call is reported to the loop, including one that fails or returns 0.
  if (loop_) loop_->NoteReceiveCalled(s);
  if (got >= 0) return static_cast<int>(got);
  errno = saved;
  return Fail();
}

int PosixSocketApi::RecvFrom(NativeSocket s, std::uint8_t* data, std::size_t size, Ipv4Endpoint& from) {
  sockaddr_in address{};
  // recvmsg is used because its msg_flags reports MSG_TRUNC, which the truncation check below
  // needs.
  iovec part{data, size};
  msghdr message{};
  message.msg_name = &address;
  message.msg_namelen = sizeof address;
  message.msg_iov = &part;
  message.msg_iovlen = 1;
  const ssize_t got = ::recvmsg(static_cast<int>(s), &message, 0);
  const int saved = errno;
  if (loop_) loop_->NoteReceiveCalled(s);
  if (got < 0) {
    errno = saved;
    return Fail();
  }
  // The sender is filled in before the truncation check, so the caller gets it even when the call
  // fails.
  from = FromSockaddr(address);
  // Winsock fails a datagram larger than the buffer (the part that fits is still delivered).
  if (message.msg_flags & MSG_TRUNC) {
    posix::SetLastSocketError(10040);
    return -1;
  }
  return static_cast<int>(got);
}

int PosixSocketApi::LocalEndpoint(NativeSocket s, Ipv4Endpoint& out) {
  sockaddr_in address{};
  socklen_t length = sizeof address;
  if (::getsockname(static_cast<int>(s), reinterpret_cast<sockaddr*>(&address), &length) != 0) return Fail();
  out = FromSockaddr(address);
  return 0;
}

int PosixSocketApi::PeerEndpoint(NativeSocket s, Ipv4Endpoint& out) {
  sockaddr_in address{};
  socklen_t length = sizeof address;
  if (::getpeername(static_cast<int>(s), reinterpret_cast<sockaddr*>(&address), &length) != 0) return Fail();
  out = FromSockaddr(address);
  return 0;
}

int PosixSocketApi::Kind(NativeSocket s, SocketKind& out) {
  int type = 0;
  socklen_t length = sizeof type;
  if (::getsockopt(static_cast<int>(s), SOL_SOCKET, SO_TYPE, &type, &length) != 0) return Fail();
  // Any type other than SOCK_STREAM counts as a datagram socket.
  out = type == SOCK_STREAM ? SocketKind::kStream : SocketKind::kDatagram;
  return 0;
}

int PosixSocketApi::ReceiveBufferSize(NativeSocket s) {
  int size = 0;
  socklen_t length = sizeof size;
  // Returns whatever getsockopt reports, with no adjustment.
  if (::getsockopt(static_cast<int>(s), SOL_SOCKET, SO_RCVBUF, &size, &length) != 0) return Fail();
  return size;
}

int PosixSocketApi::SetBroadcast(NativeSocket s, bool on) {
  const int value = on ? 1 : 0;
  return ::setsockopt(static_cast<int>(s), SOL_SOCKET, SO_BROADCAST, &value, sizeof value) == 0 ? 0 : Fail();
}

int PosixSocketApi::GetBroadcast(NativeSocket s, bool& on) {
  int value = 0;
  socklen_t length = sizeof value;
  if (::getsockopt(static_cast<int>(s), SOL_SOCKET, SO_BROADCAST, &value, &length) != 0) return Fail();
  on = value != 0;
  return 0;
}

std::optional<std::string> PosixSocketApi::HostNameOf(std::uint32_t address) {
  const sockaddr_in where = ToSockaddr({address, 0});
  char name[NI_MAXHOST] = {};
  // NI_NAMEREQD makes an address without a name fail instead of giving back its numeric form.
  if (::getnameinfo(reinterpret_cast<const sockaddr*>(&where), sizeof where, name, sizeof name, nullptr, 0,
                    NI_NAMEREQD) != 0) {
    return std::nullopt;
  }
  return std::string(name);
}

// Per thread: the number from this thread's last Fail or direct set.
int PosixSocketApi::LastError() const {
  return posix::LastSocketError();
}

bool PosixSocketApi::WaitReadable(NativeSocket s, std::chrono::milliseconds timeout) {
  pollfd probe{static_cast<int>(s), POLLIN, 0};
  // Any reported event counts, so an error or hang-up on the socket also answers true. A timeout
  // or a failed poll answers false.
  return ::poll(&probe, 1, static_cast<int>(timeout.count())) > 0;
}

}  // namespace kx
