// The support module's own failures, which a healthy system never shows: a service that does not
// start, a socket the loop will not watch, a look-up that cannot start. The real poll() loop and
// socket shim run underneath, with the one refusal a test asks for put in between.

#include "net/msocket_support.h"

#include <gtest/gtest.h>

#include <atomic>
#include <memory>

#include "net/csocket.h"
#include "net/loop_runner.h"
#include "net/loopback_peer.h"
#include "net/socket_world.h"
#include "platform/posix/event_loop_posix.h"
#include "platform/posix/socket_errors_posix.h"
#include "platform/posix/sockets_posix.h"

namespace kx::test {
namespace {

// The real loop, refusing watches or look-ups when told to, as the system would.
class RefusingLoop final : public EventLoop {
 public:
  explicit RefusingLoop(EventLoop& real) : real_(real) {}
  // Non-zero makes WatchSocket fail with this code as the last socket error; zero forwards the
  // call to the real loop.
  int refuse_watch_with = 0;
  // Non-zero makes ResolveHostName return request 0 with this code as the last socket error,
  // without asking the real loop and without ever calling done.
  int refuse_resolve_with = 0;

  void Post(std::function<void()> task) override { real_.Post(std::move(task)); }
  TimerId StartTimer(std::chrono::milliseconds interval, std::function<void()> tick) override {
    return real_.StartTimer(interval, std::move(tick));
  }
  void StopTimer(TimerId id) override { real_.StopTimer(id); }
  bool WatchSocket(NativeSocket socket, std::uint32_t mask,
                   std::function<void(const SocketNotification&)> handler) override {
    // The error is set before returning false, so a caller that reads the last socket error sees
    // the refused code, just as after a real failure.
    if (refuse_watch_with != 0) {
      posix::SetLastSocketError(refuse_watch_with);
      return false;
    }
    return real_.WatchSocket(socket, mask, std::move(handler));
  }
  void UnwatchSocket(NativeSocket socket) override { real_.UnwatchSocket(socket); }
  ResolveRequest ResolveHostName(const std::string& name, std::function<void(const ResolveCompletion&)> done) override {
    if (refuse_resolve_with != 0) {
      posix::SetLastSocketError(refuse_resolve_with);
      return 0;
    }
    return real_.ResolveHostName(name, std::move(done));
  }
  void CancelResolve(ResolveRequest request) override { real_.CancelResolve(request); }
  void Wait(const std::function<bool()>& done) override { real_.Wait(done); }
  void WakeWait() override { real_.WakeWait(); }
  void Pause(std::chrono::milliseconds duration) override { real_.Pause(duration); }
  bool Waiting() const override { return real_.Waiting(); }
  std::int64_t NowMs() const override { return real_.NowMs(); }
  void Run() override { real_.Run(); }
  void RunUntil(const std::function<bool()>& done) override { real_.RunUntil(done); }
  void Quit() override { real_.Quit(); }

 private:
  EventLoop& real_;
};

// The real shim, with a service start that answers what the test says and is counted.
class CountingSockets final : public SocketApi {
 public:
  explicit CountingSockets(SocketApi& real) : real_(real) {}
  // Counted on every call, whatever the answer, so a test can check that nested objects share one
  // start and one stop.
  int startups = 0;
  int cleanups = 0;
  // Non-zero makes Startup answer {start_error, 0} without reaching the real shim, so the service
  // never starts.
  int start_error = 0;
  // Sends answer "would block" until a receive finds the peer's end.
  bool refuse_sends_until_peer_end = false;

  SocketServiceInfo Startup() override {
    ++startups;
    if (start_error != 0) return {start_error, 0};
    return real_.Startup();
  }
  // Counts the call and answers 0 without calling the real shim's Cleanup.
  int Cleanup() override {
    ++cleanups;
    return 0;
  }
  NativeSocket Open(SocketKind kind) override { return real_.Open(kind); }
  int Close(NativeSocket s) override { return real_.Close(s); }
  int Bind(NativeSocket s, const Ipv4Endpoint& local) override { return real_.Bind(s, local); }
  int Listen(NativeSocket s, int backlog) override { return real_.Listen(s, backlog); }
  NativeSocket Accept(NativeSocket s) override { return real_.Accept(s); }
  int Connect(NativeSocket s, const Ipv4Endpoint& remote) override { return real_.Connect(s, remote); }
  int ShutdownSend(NativeSocket s) override { return real_.ShutdownSend(s); }
  int Send(NativeSocket s, const std::uint8_t* data, std::size_t size) override {
    // 10035 is the code whose text the test below expects as "Resource temporarily unavailable.".
    // While the flag is set, every send fails with it, so the object must keep its bytes in its
    // own send buffer.
    if (refuse_sends_until_peer_end) {
      posix::SetLastSocketError(10035);
      return -1;
    }
    return real_.Send(s, data, size);
  }
  int SendTo(NativeSocket s, const std::uint8_t* data, std::size_t size, const Ipv4Endpoint& to) override {
    return real_.SendTo(s, data, size, to);
  }
  int Recv(NativeSocket s, std::uint8_t* data, std::size_t size) override {
    const int got = real_.Recv(s, data, size);
    // A receive of 0 bytes means the peer has ended its sending. From then on, sends reach the
    // real shim, so the held-back bytes can leave during the close handling.
    if (got == 0) refuse_sends_until_peer_end = false;
    return got;
  }
  int RecvFrom(NativeSocket s, std::uint8_t* data, std::size_t size, Ipv4Endpoint& from) override {
    return real_.RecvFrom(s, data, size, from);
  }
  int LocalEndpoint(NativeSocket s, Ipv4Endpoint& out) override { return real_.LocalEndpoint(s, out); }
  int PeerEndpoint(NativeSocket s, Ipv4Endpoint& out) override { return real_.PeerEndpoint(s, out); }
  int Kind(NativeSocket s, SocketKind& out) override { return real_.Kind(s, out); }
  int ReceiveBufferSize(NativeSocket s) override { return real_.ReceiveBufferSize(s); }
  int SetBroadcast(NativeSocket s, bool on) override { return real_.SetBroadcast(s, on); }
  int GetBroadcast(NativeSocket s, bool& on) override { return real_.GetBroadcast(s, on); }
  std::optional<std::string> HostNameOf(std::uint32_t address) override { return real_.HostNameOf(address); }
  int LastError() const override { return real_.LastError(); }
  bool WaitReadable(NativeSocket s, std::chrono::milliseconds timeout) override {
    return real_.WaitReadable(s, timeout);
  }

 private:
  SocketApi& real_;
};

// Members are built in declaration order: the real loop, the real shim on it, the two wrappers on
// those, and the support module last. Destruction runs in reverse, so support_ goes before
// everything it uses.
class SocketSupportTest : public ::testing::Test {
 protected:
  PosixEventLoop real_loop_;
  PosixSocketApi real_sockets_{&real_loop_};
  RefusingLoop loop_{real_loop_};
  CountingSockets sockets_{real_sockets_};
  MSocketSupport support_{loop_, sockets_};
};

// Two nested objects share one service start: startups stays 1 while both exist, and the service
// stops only when the outer object goes. InitWinsockService on a service that is already started
// returns the same value as first's MaxDatagramSize and starts nothing again.
TEST_F(SocketSupportTest, ServiceStartsOnceAndStopsWithTheLastObject) {
  {
    CSocket first(support_);
    EXPECT_EQ(first.MaxDatagramSize(), 65467);
    {
      CSocket second(support_);
      EXPECT_EQ(support_.InitWinsockService(), 65467);
    }
    EXPECT_TRUE(support_.IsStarted()) << "the first object still needs the service";
    EXPECT_EQ(sockets_.cleanups, 0);
  }
  EXPECT_FALSE(support_.IsStarted());
  EXPECT_EQ(sockets_.startups, 1);
  EXPECT_EQ(sockets_.cleanups, 1);
}

TEST_F(SocketSupportTest, FailedServiceStartRaisesWithTheTextOfItsCode) {
  const struct {
    int code;
    const char* text;
  } cases[] = {
      {10022, "The Windows Sockets version specified by the application is not supported by this DLL."},
      {10091, "The underlying network subsystem is not ready for network communication."},
      {10092,
       "The version of Windows Sockets API support requested is not provided by this particular Windows Sockets "
       "implementation."},
      {10067, ""},
  };
  // Each case sets the start error and clears the last socket error, so the raised number can only
  // come from the start's answer. The last case expects an empty description for a code that has
  // no text of its own.
  for (const auto& c : cases) {
    sockets_.start_error = c.code;
    posix::SetLastSocketError(0);
    // Raised runs the lambda and captures what the CSocket constructor raises, so the object is
    // never fully made. After each case the service must still be unstarted.
    const RaisedError raised = Raised([&] { CSocket ws(support_); });
    EXPECT_EQ(raised.number, c.code);
    EXPECT_EQ(raised.description, c.text);
    EXPECT_EQ(raised.source, "MSocketSupport.InitWinsockService");
    EXPECT_FALSE(support_.IsStarted());
  }
}

// A refused watch is not raised from Connect; the number is 0. The socket is dropped, the object
// stays closed, and nothing remains registered. The error is only recorded by the support module,
// with the number, text and source checked here.
TEST_F(SocketSupportTest, SocketTheLoopWillNotWatchMakesTheOperationDoNothing) {
  CSocket ws(support_);
  loop_.refuse_watch_with = 10004;
  EXPECT_EQ(Raised([&] { ws.Connect("127.0.0.1", 9); }).number, 0);
  EXPECT_EQ(ws.SocketHandle(), kNoSocket);
  EXPECT_EQ(ws.State(), kStateClosed);
  EXPECT_EQ(support_.RegisteredSockets(), 0u);
  ASSERT_TRUE(support_.RecordedError().has_value());
  EXPECT_EQ(support_.RecordedError()->Number(), 10004);
  EXPECT_EQ(support_.RecordedError()->Description(), "The operation was canceled.");
  EXPECT_EQ(support_.RecordedError()->Source(), "MSocketSupport.RegisterSocket");
}

// Unlike the refused watch, a look-up that cannot start is raised from Connect. The socket opened
// for it is dropped, and no look-up is left pending.
TEST_F(SocketSupportTest, LookUpThatCannotStartRaisesFromConnectAndDropsTheSocket) {
  CSocket ws(support_);
  loop_.refuse_resolve_with = 10055;
  const RaisedError raised = Raised([&] { ws.Connect("mail.example.com", 110); });
  EXPECT_EQ(raised.number, 10055);
  EXPECT_EQ(raised.description, "No buffer space available.");
  EXPECT_EQ(raised.source, "CSocket.CSocket.Connect");
  EXPECT_EQ(ws.SocketHandle(), kNoSocket);
  EXPECT_EQ(support_.RegisteredSockets(), 0u);
  EXPECT_EQ(support_.PendingResolves(), 0u);
}

// Sends are refused, so "bye" (3 bytes) waits in the object's send buffer. When the peer shuts
// down its sending side, the object's receive returns 0, which lifts the refusal, so the close
// handling can send the 3 bytes. The progress handler then destroys the object inside that
// handling. The test passes if the loop survives and nothing is left registered.
TEST_F(SocketSupportTest, ObjectMayGoWhileThePeersCloseHandsOverItsLastBytes) {
  PosixSocketApi peer_api;
  std::atomic<bool> half_close{false};
  LoopbackPeer peer(peer_api, [&](PeerSession& session) {
    session.WaitFor(half_close);
    peer_api.ShutdownSend(session.socket());
    // The peer keeps reading until the object's side closes, so "bye" still has somewhere to go
    // after the half close.
    session.ReceiveUntilClosed();
  });
  auto ws = std::make_unique<CSocket>(support_);
  ws->Connect("127.0.0.1", peer.port());
  ASSERT_TRUE(RunUntilOrTimeout(real_loop_, [&] { return ws->State() == kStateConnected; }));
  sockets_.refuse_sends_until_peer_end = true;
  ws->SendData(std::string("bye"));
  ASSERT_EQ(ws->SendBufferLength(), 3u);
  // The close notification hands "bye" over; the progress handler lets the object go.
  ws->OnSendProgress = [&](std::int32_t, std::int32_t) { ws.reset(); };
  half_close = true;
  ASSERT_TRUE(RunUntilOrTimeout(real_loop_, [&] { return ws == nullptr; }));
  EXPECT_EQ(support_.RegisteredSockets(), 0u);
}

// Numbers without a text give "Unknown error.": one between known codes, one far above them, and
// 0.
TEST(SocketErrorTextTest, KnownNumbersHaveTheirTextsAndOthersAreUnknown) {
  EXPECT_EQ(MSocketSupport::GetErrorDescription(10035), "Resource temporarily unavailable.");
  EXPECT_EQ(MSocketSupport::GetErrorDescription(10061), "Connection refused.");
  EXPECT_EQ(MSocketSupport::GetErrorDescription(11004), "Valid name, no data record of requested type.");
  EXPECT_EQ(MSocketSupport::GetErrorDescription(10059), "Unknown error.");  // between known ones
  EXPECT_EQ(MSocketSupport::GetErrorDescription(40006), "Unknown error.");
  EXPECT_EQ(MSocketSupport::GetErrorDescription(0), "Unknown error.");
}

}  // namespace
}  // namespace kx::test
