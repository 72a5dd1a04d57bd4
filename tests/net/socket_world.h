#pragma once
// What a socket scenario runs in: the platform's real loop and socket shim, the process's socket
// support module, and peers on 127.0.0.1. Plus a recorder that writes a CSocket's events down.

#include <chrono>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "net/csocket.h"
#include "net/loop_runner.h"
#include "net/net_platform.h"

namespace kx::test {

class SocketWorld {
 public:
  SocketWorld() : platform_(MakeNetPlatform()), support_(*platform_.loop, *platform_.sockets) {
    platform_.peer_sockets->Startup();
  }
  ~SocketWorld() { platform_.peer_sockets->Cleanup(); }
  SocketWorld(const SocketWorld&) = delete;
  SocketWorld& operator=(const SocketWorld&) = delete;

  EventLoop& loop() { return *platform_.loop; }
  SocketApi& sockets() { return *platform_.sockets; }
  SocketApi& peer_sockets() { return *platform_.peer_sockets; }
  MSocketSupport& support() { return support_; }

  bool RunUntil(const std::function<bool()>& done, std::chrono::milliseconds timeout = std::chrono::seconds(10)) {
    return RunUntilOrTimeout(loop(), done, timeout);
  }
  void RunFor(std::chrono::milliseconds duration) { test::RunFor(loop(), duration); }

 private:
  NetPlatform platform_;
  MSocketSupport support_;
};

struct RaisedError {
  int number = 0;
  std::string description;
  std::string source;
  std::int32_t state = -1;  // State when it was raised
};

// Writes each event of a socket down as text: "connect", "data 11", "close", "error 10061",
// "progress 5 0", "complete", "request".
struct EventRecorder {
  std::vector<std::string> events;
  std::vector<RaisedError> errors;
  std::vector<std::int32_t> states_at_events;

  explicit EventRecorder(CSocket& socket) {
    socket.OnConnect = [this, &socket] { Note("connect", socket); };
    socket.OnClose = [this, &socket] { Note("close", socket); };
    socket.OnDataArrival = [this, &socket](std::int32_t total) { Note("data " + std::to_string(total), socket); };
    socket.OnSendComplete = [this, &socket] { Note("complete", socket); };
    socket.OnSendProgress = [this, &socket](std::int32_t sent, std::int32_t left) {
      Note("progress " + std::to_string(sent) + " " + std::to_string(left), socket);
    };
    socket.OnConnectionRequest = [this, &socket](NativeSocket) { Note("request", socket); };
    socket.OnError = [this, &socket](int number, std::string& description, std::int32_t, const std::string& source,
                                     const std::string&, std::int32_t, bool&) {
      errors.push_back({number, description, source, socket.State()});
      Note("error " + std::to_string(number), socket);
    };
  }
  void Note(const std::string& event, const CSocket& socket) {
    events.push_back(event);
    states_at_events.push_back(socket.State());
  }
  bool Saw(const std::string& event) const {
    for (const auto& e : events) {
      if (e == event) return true;
    }
    return false;
  }
  // The events without the send progress ones, which depend on how the system takes the bytes.
  std::vector<std::string> WithoutProgress() const {
    std::vector<std::string> out;
    for (const auto& e : events) {
      if (e.rfind("progress", 0) != 0) out.push_back(e);
    }
    return out;
  }
};

// Runs `call` and gives what it raised; a default RaisedError when it raised nothing.
inline RaisedError Raised(const std::function<void()>& call) {
  try {
    call();
  } catch (const SocketError& e) {
    return {e.Number(), e.Description(), e.Source()};
  }
  return {};
}

}  // namespace kx::test
