/*
 * Runs a loopback test server whose thread accepts connections one after another and hands each to
 * the script through a PeerConnection. A PeerConnection buffers received bytes into CR LF lines
 * and records each line it returns through a callback. That callback appends to received_ under
 * mutex_, the same lock Received and Connections take from the test's thread. One deadline, set
 * when serving starts, bounds every wait on every connection. The destructor sets stopping_ and
 * shuts down the sockets to end any blocking wait before joining the thread.
 */
#include "servers/scripted_mail_peer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <stdexcept>

namespace kx::test {
namespace {

// Clamps to 0 once the deadline has passed. A negative timeout would make poll wait forever.
int RemainingMs(std::chrono::steady_clock::time_point deadline) {
  const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
  return left.count() > 0 ? static_cast<int>(left.count()) : 0;
}

// True only when poll reports an event; a timeout or a poll error gives false.
bool WaitReadable(int socket, std::chrono::steady_clock::time_point deadline) {
  pollfd p{socket, POLLIN, 0};
  return ::poll(&p, 1, RemainingMs(deadline)) > 0;
}

}  // namespace

// Loops because send may take only part of the bytes. MSG_NOSIGNAL makes writing to a closed
// client return an error instead of raising SIGPIPE in the test process.
bool PeerConnection::Send(std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t n = ::send(socket_, bytes.data(), bytes.size(), MSG_NOSIGNAL);
    if (n <= 0) return false;
    bytes.remove_prefix(static_cast<std::size_t>(n));
  }
  return true;
}

// Lines already in pending_ are served before any new read. For example, pending_ holding "USER
// a\r\nPASS" returns "USER a" and keeps "PASS" for the next call.
std::optional<std::string> PeerConnection::ReadLine() {
  while (true) {
    const auto end = pending_.find("\r\n");
    if (end != std::string::npos) {
      std::string line = pending_.substr(0, end);
      pending_.erase(0, end + 2);
      record_(line);
      return line;
    }
    // A timeout, a closed client or a receive error ends the read with nothing. Any partial line
    // stays in pending_ unreturned.
    if (!WaitReadable(socket_, deadline_)) return std::nullopt;
    char buffer[4096];
    const ssize_t n = ::recv(socket_, buffer, sizeof buffer, 0);
    if (n <= 0) return std::nullopt;
    pending_.append(buffer, static_cast<std::size_t>(n));
  }
}

// Every line up to and including the "." is recorded through ReadLine.
bool PeerConnection::ReadMessage() {
  while (auto line = ReadLine()) {
    if (*line == ".") return true;
  }
  return false;
}

// Lines keep being recorded until the client closes or the shared deadline passes.
void PeerConnection::Silence() {
  while (ReadLine()) {
  }
}

// A zero linger makes the later close in Serve send a reset instead of an orderly close.
void PeerConnection::Reset() {
  linger l{1, 0};
  ::setsockopt(socket_, SOL_SOCKET, SO_LINGER, &l, sizeof l);
}

// The zeroed address asks for port 0, so the system picks a free port, which getsockname reads
// back. The thread starts only after port_ is set.
ScriptedMailPeer::ScriptedMailPeer(Script script, int connections, std::chrono::seconds patience) {
  listener_ = ::socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t length = sizeof address;
  if (listener_ < 0 || ::bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
      ::listen(listener_, 4) != 0 || ::getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
    throw std::runtime_error("the scripted peer cannot listen on 127.0.0.1");
  }
  port_ = ntohs(address.sin_port);
  thread_ = std::thread(
      [this, script = std::move(script), connections, patience] { Serve(std::move(script), connections, patience); });
}

// Setting stopping_ under the same lock as Serve's check means either Serve sees stopping_ or this
// sees current_ and shuts it down.
ScriptedMailPeer::~ScriptedMailPeer() {
  // Shutting the sockets down ends a wait for the next connection or the next line.
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
    if (current_ >= 0) ::shutdown(current_, SHUT_RDWR);
  }
  ::shutdown(listener_, SHUT_RDWR);
  thread_.join();
  ::close(listener_);
}

// The deadline is taken once, so patience covers all connections together, not each one.
void ScriptedMailPeer::Serve(Script script, int connections, std::chrono::seconds patience) {
  const auto deadline = std::chrono::steady_clock::now() + patience;
  for (int n = 0; n < connections; ++n) {
    if (!WaitReadable(listener_, deadline)) return;
    const int socket = ::accept(listener_, nullptr, nullptr);
    if (socket < 0) return;
    {
      std::lock_guard lock(mutex_);
      // The destructor may have run between accept and here, so the new socket is closed unused.
      if (stopping_) {
        ::close(socket);
        return;
      }
      ++connections_;
      current_ = socket;
    }
    PeerConnection connection(socket, deadline, [this](const std::string& line) {
      std::lock_guard lock(mutex_);
      received_.push_back(line);
    });
    // The script runs outside the lock, so the test thread can read Received meanwhile.
    script(n, connection);
    {
      std::lock_guard lock(mutex_);
      current_ = -1;
    }
    ::close(socket);
  }
}

std::vector<std::string> ScriptedMailPeer::Received() const {
  std::lock_guard lock(mutex_);
  return received_;
}

// Polls every 5 ms for up to 5 s. It returns all lines so far even if line never came.
std::vector<std::string> ScriptedMailPeer::ReceivedUpTo(const std::string& line) const {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  auto received = Received();
  while (std::find(received.begin(), received.end(), line) == received.end() &&
         std::chrono::steady_clock::now() < deadline) {
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
    received = Received();
  }
  return received;
}

int ScriptedMailPeer::Connections() const {
  std::lock_guard lock(mutex_);
  return connections_;
}

// The verb is the text before the first space, or the whole line. The lowercase user and pass, and
// the uppercase APOP and NOOP, get "+OK". The dialogue ends on quit or when ReadLine gives
// nothing.
void AcceptingPop3(PeerConnection& c, const std::string& greeting) {
  c.SendLine(greeting);
  while (auto line = c.ReadLine()) {
    const std::string verb = line->substr(0, line->find(' '));
    if (verb == "quit" || verb == "QUIT") {
      c.SendLine("+OK bye");
      return;
    }
    c.SendLine(verb == "user" || verb == "pass" || verb == "APOP" || verb == "NOOP" ? "+OK" : "-ERR unknown command");
  }
}

}  // namespace kx::test
