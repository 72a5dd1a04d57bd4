#pragma once
// A POP3 or SMTP server of the tests' own, for what a real server will not do on demand: stay
// silent, reset the connection mid-dialogue, send garbage or a 10 MB line, refuse in odd words.
// It listens on 127.0.0.1 at a port of the system's choosing and runs a script on each connection,
// one connection after another, on its own thread with plain blocking sockets. Every line it
// receives is recorded. It gives up by itself when nobody comes or the client stays silent.

#include <chrono>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

namespace kx::test {

class PeerConnection {
 public:
  PeerConnection(int socket, std::chrono::steady_clock::time_point deadline,
                 std::function<void(const std::string&)> record)
      : socket_(socket), deadline_(deadline), record_(std::move(record)) {}

  // Sends bytes as they are (add "\r\n" for a line).
  bool Send(std::string_view bytes);
  bool SendLine(std::string_view line) { return Send(std::string(line) + "\r\n"); }
  // The next line without its CR LF; nothing when the client closed or time ran out.
  std::optional<std::string> ReadLine();
  // Reads lines until one ends the DATA text (a lone "."); false when the client went first.
  bool ReadMessage();
  // Reads until the client closes; nothing is answered.
  void Silence();
  // Ends the connection with a reset instead of an orderly close.
  void Reset();

 private:
  int socket_;
  std::chrono::steady_clock::time_point deadline_;
  std::function<void(const std::string&)> record_;
  std::string pending_;
};

class ScriptedMailPeer {
 public:
  // `script(n, connection)` runs for the n-th connection (0 first); the connection is closed
  // when it returns. The peer takes `connections` connections at most.
  using Script = std::function<void(int, PeerConnection&)>;
  ScriptedMailPeer(Script script, int connections = 4, std::chrono::seconds patience = std::chrono::seconds(120));
  ~ScriptedMailPeer();
  ScriptedMailPeer(const ScriptedMailPeer&) = delete;
  ScriptedMailPeer& operator=(const ScriptedMailPeer&) = delete;

  int port() const { return port_; }
  // Every line received so far, on every connection, in order.
  std::vector<std::string> Received() const;
  // The lines received once the peer has read `line` (a few seconds at most: the peer's thread may
  // still be reading what the client has sent).
  std::vector<std::string> ReceivedUpTo(const std::string& line) const;
  int Connections() const;

 private:
  void Serve(Script script, int connections, std::chrono::seconds patience);

  int listener_ = -1;
  int port_ = 0;
  mutable std::mutex mutex_;
  std::vector<std::string> received_;
  int connections_ = 0;
  int current_ = -1;
  bool stopping_ = false;
  std::thread thread_;
};

// A POP3 dialogue that accepts one user and password and answers like a server with the given
// greeting; the commands it does not know get "-ERR".
void AcceptingPop3(PeerConnection& c, const std::string& greeting);

}  // namespace kx::test
