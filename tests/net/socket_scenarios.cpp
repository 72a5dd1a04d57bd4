/*
 * Defines the socket scenario table. Each scenario takes a SocketWorld, builds CSocket objects on
 * its support module, runs the world's loop until a condition holds or time runs out, and checks
 * what an EventRecorder saw. Peers run on their own threads with the world's peer shim, so the
 * loop thread never blocks on them. Where a scenario has a peer, it is declared before the objects
 * it serves, so on return the objects go first and the peer joins after them. SocketScenarios
 * filters the table by the resolver flag, so each build runs only one of the two sets.
 */
#include "net/socket_scenarios.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <memory>
#include <numeric>

#include "net/loopback_peer.h"

namespace kx::test {
namespace {

using namespace std::chrono_literals;
using Events = std::vector<std::string>;

// A name the sandbox's stub DNS answers with 127.0.0.1 (tools/sandbox/hosts) and one it does not.
constexpr char kResolvableName[] = "echo.kestrix.test";
// The look-up of this name is expected to end in error 11001, "Host not found.".
constexpr char kUnresolvableName[] = "no-such-host.invalid";

void Echo(PeerSession& session) {
  // Sends each receive back until a receive gives nothing, which happens when the other side
  // closes or the session deadline passes.
  for (std::string got; !(got = session.ReceiveSome()).empty();) session.Send(got);
}

// Bytes whose order shows: a reordered or lost block changes the text.
std::string Pattern(std::size_t size) {
  std::string text(size, '\0');
  // The letter index is (7i + i / 4096) mod 26. For i = 0 that is 'a', for i = 1 it is 'h' (7),
  // and for i = 4 it is 'c' (28 mod 26 = 2). The i / 4096 term adds one more for each 4096-byte
  // block.
  for (std::size_t i = 0; i < size; ++i) text[i] = static_cast<char>('a' + (i * 7 + i / 4096) % 26);
  return text;
}

void ConnectAndWait(SocketWorld& world, CSocket& ws, std::uint16_t port) {
  ws.Connect("127.0.0.1", port);
  // On failure, the state is streamed into the message, so a stalled connect shows where it
  // stopped.
  ASSERT_TRUE(world.RunUntil([&] { return ws.State() == kStateConnected; })) << "state " << ws.State();
}

std::string TextOf(const SocketValue& value) {
  const auto* text = std::get_if<std::string>(&value);
  // Non-text values become "<not text>", so a wrong type fails the comparison visibly instead of
  // comparing as empty.
  return text ? *text : "<not text>";
}

// ---- connecting ----

void DottedQuadConnectSkipsResolvingAndLeavesRemoteHostIP(SocketWorld& world) {
  LoopbackPeer echo(world.peer_sockets(), Echo);
  CSocket ws(world.support());
  EventRecorder recorder(ws);
  ws.RemoteHost("10.1.2.3");  // a TCP object only takes note of the address
  ASSERT_EQ(ws.RemoteHostIP(), "10.1.2.3");

  ws.Connect("127.0.0.1", echo.port());
  EXPECT_EQ(ws.State(), kStateConnecting);
  ASSERT_TRUE(world.RunUntil([&] { return recorder.Saw("connect"); }));
  EXPECT_EQ(ws.State(), kStateConnected);
  EXPECT_EQ(ws.RemoteHost(), "127.0.0.1");
  EXPECT_EQ(ws.RemoteHostIP(), "10.1.2.3");
  EXPECT_EQ(ws.RemotePort(), echo.port());
  EXPECT_EQ(ws.LocalIP(), "127.0.0.1");
  EXPECT_GT(ws.LocalPort(), 0);
  EXPECT_FALSE(ws.LocalHostName().empty());

  // The echo comes back through the loop. By the time data is read, the send's progress and
  // complete events are already recorded, so IsSending is false again.
  ws.SendData(std::string("hello"));
  EXPECT_TRUE(ws.IsSending());
  ASSERT_TRUE(world.RunUntil([&] { return recorder.Saw("data 5"); }));
  SocketValue got;
  ws.GetData(got);
  EXPECT_EQ(TextOf(got), "hello");
  EXPECT_FALSE(ws.IsSending());

  // CloseSocket does not finish at once: the state is closing until the close event, and only then
  // is the handle gone.
  ws.CloseSocket();
  EXPECT_EQ(ws.State(), kStateClosing);
  ASSERT_TRUE(world.RunUntil([&] { return recorder.Saw("close"); }));
  EXPECT_EQ(ws.State(), kStateClosed);
  EXPECT_EQ(ws.SocketHandle(), kNoSocket);
  // The whole run gives exactly these five events in this order; any extra or missing event fails
  // the comparison.
  EXPECT_EQ(recorder.events, (Events{"connect", "progress 5 0", "complete", "data 5", "close"}));
}

void ConnectWithoutHostOrWithAnOverflowingPortRaises(SocketWorld& world) {
  CSocket ws(world.support());
  // Connect with no arguments has no host and raises 10049. A port of 65536, one past the 16-bit
  // range, raises 6 "Overflow". In both cases the source names Connect and the object stays
  // closed.
  RaisedError raised = Raised([&] { ws.Connect(); });
  EXPECT_EQ(raised.number, 10049);
  EXPECT_EQ(raised.description, "Cannot assign requested address.");
  EXPECT_EQ(raised.source, "CSocket.CSocket.Connect");

  raised = Raised([&] { ws.Connect("127.0.0.1", 65536); });
  EXPECT_EQ(raised.number, 6);
  EXPECT_EQ(raised.description, "Overflow");
  EXPECT_EQ(raised.source, "CSocket.CSocket.Connect");
  EXPECT_EQ(ws.State(), kStateClosed);
}

void RefusedConnectArrivesAsOnError10061AndALaterConnectStartsAfresh(SocketWorld& world) {
  const std::uint16_t port = RefusingLoopbackPort(world.peer_sockets());
  // The refusing port is taken before the echo peer binds. The echo peer serves only the second
  // connect, and since it is declared first it outlives ws.
  LoopbackPeer echo(world.peer_sockets(), Echo);  // for the second attempt; outlives the object
  CSocket ws(world.support());
  EventRecorder recorder(ws);
  EXPECT_EQ(Raised([&] { ws.Connect("127.0.0.1", port); }).number, 0) << "refusal is not raised synchronously";
  // The refusal arrives later through the loop as an error event, with an empty source and state
  // kStateError, and the socket is already gone by then.
  ASSERT_TRUE(world.RunUntil([&] { return !recorder.errors.empty(); }));
  const RaisedError& error = recorder.errors[0];
  EXPECT_EQ(error.number, 10061);
  EXPECT_EQ(error.description, "Connection refused.");
  EXPECT_EQ(error.source, "");
  EXPECT_EQ(error.state, kStateError);
  EXPECT_EQ(ws.SocketHandle(), kNoSocket);

  // The same object then connects afresh, so the recorded events are exactly the one error
  // followed by connect.
  ConnectAndWait(world, ws, echo.port());
  EXPECT_EQ(recorder.events, (Events{"error 10061", "connect"}));
}

void ProtocolChangeIsIgnoredOnceTheSocketExists(SocketWorld& world) {
  LoopbackPeer echo(world.peer_sockets(), Echo);
  CSocket ws(world.support());
  EventRecorder recorder(ws);
  // Before the socket exists, the protocol can be switched either way.
  ws.Protocol(kProtocolUdp);
  EXPECT_EQ(ws.Protocol(), kProtocolUdp);
  ws.Protocol(kProtocolTcp);
  ws.Connect("127.0.0.1", echo.port());
  // Connect has already made the stream socket, so setting UDP here is ignored. The 14-byte text
  // still comes back through the stream echo.
  ws.Protocol(kProtocolUdp);
  EXPECT_EQ(ws.Protocol(), kProtocolTcp);
  ASSERT_TRUE(world.RunUntil([&] { return recorder.Saw("connect"); }));
  ws.SendData(std::string("still a stream"));
  EXPECT_TRUE(world.RunUntil([&] { return recorder.Saw("data 14"); }));
}

// ---- receiving and closing ----

void EachChunkRaisesDataArrivalWithTheTotal(SocketWorld& world) {
  // The peer sends one chunk, then waits for the one-byte "k" the handler sends back before
  // sending the next. Each chunk therefore arrives in its own notification, with totals 3, 3 + 3 =
  // 6 and 6 + 5 = 11.
  LoopbackPeer chunks(world.peer_sockets(), [](PeerSession& session) {
    for (const char* chunk : {"one", "two", "three"}) {
      session.Send(chunk);
      session.Receive(1);  // the next chunk only once this one was seen
    }
    session.ReceiveUntilClosed();
  });
  CSocket ws(world.support());
  EventRecorder recorder(ws);
  std::vector<std::int32_t> totals;
  std::vector<std::int32_t> received_counts;
  SocketValue all;
  ws.OnDataArrival = [&](std::int32_t total) {
    totals.push_back(total);
    received_counts.push_back(ws.BytesReceived());
    // Only the last call takes the data, so the buffer grows across the first two calls.
    // BytesReceived matches each total, and after GetData at 11 it is 0.
    if (total == 11) ws.GetData(all);
    ws.SendData(std::string("k"));
  };
  ConnectAndWait(world, ws, chunks.port());
  ASSERT_TRUE(world.RunUntil([&] { return totals.size() == 3; }));
  EXPECT_EQ(totals, (std::vector<std::int32_t>{3, 6, 11}));
  EXPECT_EQ(received_counts, (std::vector<std::int32_t>{3, 6, 11}));
  EXPECT_EQ(TextOf(all), "onetwothree");
  EXPECT_EQ(ws.BytesReceived(), 0);
  ws.CloseSocket();
  EXPECT_TRUE(world.RunUntil([&] { return recorder.Saw("close"); }));
}

void PeerClosingWithDataUnreadDeliversTheDataBeforeOnClose(SocketWorld& world) {
  // The peer sends 9 bytes and closes at once, so the data and the close may come together. The
  // data event still comes first, and the handler's peek leaves the bytes in the buffer, where
  // they are dropped with the socket.
  LoopbackPeer closer(world.peer_sockets(), [](PeerSession& session) {
    session.Send("+OK bye\r\n");
    session.Close();
  });
  CSocket ws(world.support());
  EventRecorder recorder(ws);
  std::string seen_in_handler;
  ws.OnDataArrival = [&](std::int32_t total) {
    recorder.Note("data " + std::to_string(total), ws);
    SocketValue peeked;
    ws.PeekData(peeked);  // looks, takes nothing
    seen_in_handler = TextOf(peeked);
  };
  ConnectAndWait(world, ws, closer.port());
  ASSERT_TRUE(world.RunUntil([&] { return recorder.Saw("close"); }));
  EXPECT_EQ(recorder.events, (Events{"connect", "data 9", "close"}));
  EXPECT_EQ(seen_in_handler, "+OK bye\r\n");
  EXPECT_EQ(ws.State(), kStateClosed);
  EXPECT_EQ(ws.RecvBufferLength(), 0u) << "what the handler left is gone with the socket";
  // The peer closing first: 8, then 0 within the same notification.
  EXPECT_EQ(recorder.states_at_events.back(), kStateClosed);
}

void PeerClosingAtOnceGivesConnectThenClose(SocketWorld& world) {
  // Even a peer that closes as soon as it accepts yields connect before close, with nothing
  // between them.
  LoopbackPeer closer(world.peer_sockets(), [](PeerSession& session) { session.Close(); });
  CSocket ws(world.support());
  EventRecorder recorder(ws);
  ws.Connect("127.0.0.1", closer.port());
  ASSERT_TRUE(world.RunUntil([&] { return recorder.Saw("close"); }));
  EXPECT_EQ(recorder.events, (Events{"connect", "close"}));
  EXPECT_EQ(ws.State(), kStateClosed);
}

void HandlerMayDestroyTheObject(SocketWorld& world) {
  LoopbackPeer closer(world.peer_sockets(), [](PeerSession& session) {
    session.Send("data");
    session.Close();
  });
  auto ws = std::make_unique<CSocket>(world.support());
  // The object is destroyed inside its own data handler while the peer's close is still to come.
  // RunFor(50ms) lets any later notification for the dead socket pass before the registry is
  // checked empty.
  ws->OnDataArrival = [&](std::int32_t) { ws.reset(); };
  ws->Connect("127.0.0.1", closer.port());
  ASSERT_TRUE(world.RunUntil([&] { return ws == nullptr; }));
  world.RunFor(50ms);
  EXPECT_EQ(world.support().RegisteredSockets(), 0u);
}

// ---- sending ----

void SendDataWithoutAConnectionRaises40006(SocketWorld& world) {
  CSocket ws(world.support());
  // With no connection, SendData raises 40006 synchronously, and the source names SendData.
  const RaisedError raised = Raised([&] { ws.SendData(std::string("x")); });
  EXPECT_EQ(raised.number, 40006);
  EXPECT_EQ(raised.description, "Wrong protocol or connection state for the requested transaction or request.");
  EXPECT_EQ(raised.source, "CSocket.SendData");
}

// A peer that takes nothing until told to, so that the system refuses bytes (10035).
struct SilentPeer {
  // read_now and received are declared before peer, so both exist before the peer's thread starts
  // using them through this. When the struct goes, peer goes first and joins its thread while they
  // still exist.
  std::atomic<bool> read_now{false};
  std::string received;
  LoopbackPeer peer;
  explicit SilentPeer(SocketApi& api)
      : peer(api, [this](PeerSession& session) {
          session.WaitFor(read_now);
          received = session.ReceiveUntilClosed();
        }) {}
};

// 16 MiB (16 shifted left by 20), large enough that the system takes only part of a send and the
// rest waits in the object's buffer.
constexpr std::size_t kMoreThanTheSystemBuffers = 16u << 20;

void TwoSendsWhileTheSystemRefusesBytesArriveInOrder(SocketWorld& world) {
  SilentPeer silent(world.peer_sockets());
  CSocket ws(world.support());
  EventRecorder recorder(ws);
  ConnectAndWait(world, ws, silent.peer.port());

  const std::string first = Pattern(kMoreThanTheSystemBuffers);
  const std::string second = "-- the second send --";
  ws.SendData(first);
  // Whatever the system did not take at once stays in the object's buffer. The scenario needs some
  // of it, or the ordering is never tested.
  const std::size_t refused = ws.SendBufferLength();
  ASSERT_GT(refused, 0u) << "the system took everything: nothing was refused";
  ws.SendData(second);
  // The system may take a little more of the first send as its buffer grows, but the second waits
  // whole behind what is left of the first.
  EXPECT_GT(ws.SendBufferLength(), second.size());

  silent.read_now = true;
  // The 30-second limit is there because 16 MiB must drain through the peer once it starts
  // reading.
  ASSERT_TRUE(world.RunUntil([&] { return recorder.Saw("complete"); }, 30s));
  EXPECT_EQ(ws.SendBufferLength(), 0u);
  EXPECT_FALSE(ws.IsSending());
  ws.CloseSocket();
  ASSERT_TRUE(world.RunUntil([&] { return recorder.Saw("close"); }));
  silent.peer.Join();
  EXPECT_EQ(silent.received.size(), first.size() + second.size());
  EXPECT_TRUE(silent.received == first + second) << "bytes lost or out of order";

  std::size_t progress_total = 0;
  for (const auto& e : recorder.events) {
    // Each progress event's text has its first number right after "progress " (9 characters), and
    // stoul stops at the next space, so "progress 5 0" adds 5. The sum must equal the bytes of
    // both sends, and complete must come exactly once for the two.
    if (e.rfind("progress ", 0) == 0) progress_total += std::stoul(e.substr(9));
  }
  EXPECT_EQ(progress_total, first.size() + second.size());
  EXPECT_EQ(std::count(recorder.events.begin(), recorder.events.end(), "complete"), 1);
}

void CloseSocketWithBytesStillWaitingSendsThemFirst(SocketWorld& world) {
  SilentPeer silent(world.peer_sockets());
  CSocket ws(world.support());
  EventRecorder recorder(ws);
  ConnectAndWait(world, ws, silent.peer.port());
  const std::string text = Pattern(kMoreThanTheSystemBuffers);
  ws.SendData(text);
  ASSERT_GT(ws.SendBufferLength(), 0u);
  // Closing while bytes are still buffered keeps the state at closing, and a send in that state
  // raises 10058. The buffered bytes still reach the peer in full before the close event.
  ws.CloseSocket();
  EXPECT_EQ(ws.State(), kStateClosing);
  const RaisedError late = Raised([&] { ws.SendData(std::string("late")); });
  EXPECT_EQ(late.number, 10058);
  EXPECT_EQ(late.description, "Cannot send after socket shutdown.");

  silent.read_now = true;
  ASSERT_TRUE(world.RunUntil([&] { return recorder.Saw("close"); }, 30s));
  EXPECT_EQ(ws.State(), kStateClosed);
  silent.peer.Join();
  EXPECT_TRUE(silent.received == text) << "received " << silent.received.size() << " of " << text.size();
}

void ValuesTravelAsTheirTypesBytes(SocketWorld& world) {
  LoopbackPeer echo(world.peer_sockets(), Echo);
  CSocket ws(world.support());
  EventRecorder recorder(ws);
  ConnectAndWait(world, ws, echo.port());
  const std::vector<SocketValue> values = {std::int16_t{-2},
                                           std::int32_t{123456789},
                                           1.5f,
                                           -2.25,
                                           Currency{12345678},
                                           Date{36526.5},
                                           true,
                                           std::uint8_t{200},
                                           ByteArray{1, 2, 3},
                                           std::string("abc"),
                                           std::string("xyz")};
  // The values are sent one after another into a single stream. The echo returns them as 46 bytes
  // in total, and the test waits until all of them are in the receive buffer.
  for (const auto& value : values) ws.SendData(value);
  ASSERT_TRUE(world.RunUntil([&] { return ws.RecvBufferLength() == 46; }));

  const std::vector<std::pair<int, std::int32_t>> reads = {
      {kVarInteger, 0}, {kVarLong, 0},    {kVarSingle, 0}, {kVarDouble, 0},    {kVarCurrency, 0},
      {kVarDate, 0},    {kVarBoolean, 0}, {kVarByte, 0},   {kVarByteArray, 3}, {kVarString, 3}};
  // The reads match values by index, with the byte array and the first string read with an
  // explicit length of 3. The last value, "xyz", stays unread, which is why 3 bytes remain.
  for (std::size_t i = 0; i < reads.size(); ++i) {
    SocketValue got;
    ws.GetData(got, reads[i].first, reads[i].second);
    EXPECT_EQ(got, values[i]) << "value " << i;
  }
  EXPECT_EQ(ws.BytesReceived(), 3);

  // Fewer bytes than the type needs: nothing is taken and the value stays.
  SocketValue kept = std::string("untouched");
  // Only 3 bytes remain, fewer than a kVarLong read needs, so nothing is taken and the value keeps
  // its text.
  ws.GetData(kept, kVarLong);
  EXPECT_EQ(TextOf(kept), "untouched");
  ws.GetData(kept, 9);  // a type code this layer does not give
  EXPECT_EQ(TextOf(kept), "untouched");
  EXPECT_EQ(ws.RecvBufferLength(), 3u);

  SocketValue peeked;
  // Peeking 2 of the 3 bytes gives "xy" and leaves BytesReceived at 3.
  ws.PeekData(peeked, kVarString, 2);
  EXPECT_EQ(TextOf(peeked), "xy");
  EXPECT_EQ(ws.BytesReceived(), 3);
  SocketValue rest;
  ws.GetData(rest, std::nullopt, 10);  // more than waits: everything
  EXPECT_EQ(TextOf(rest), "xyz");
  EXPECT_EQ(ws.BytesReceived(), 0);
  ws.GetData(rest);  // empty buffer: the value stays
  EXPECT_EQ(TextOf(rest), "xyz");
}

// ---- datagrams ----

void DatagramBroadcastFollowsTheRemoteAddress(SocketWorld& world) {
  CSocket ws(world.support());
  // On a datagram object, setting the remote host creates the socket at once. A broadcast address
  // turns the broadcast option on, which is checked through the shim, and an ordinary address
  // turns it off again.
  ws.Protocol(kProtocolUdp);
  ws.RemoteHost("192.168.0.255");
  ASSERT_NE(ws.SocketHandle(), kNoSocket);
  EXPECT_EQ(ws.RemoteHostIP(), "192.168.0.255");
  EXPECT_TRUE(ws.BroadcastOn());
  bool on = false;
  ASSERT_EQ(world.sockets().GetBroadcast(ws.SocketHandle(), on), 0);
  EXPECT_TRUE(on);

  ws.RemoteHost("192.168.0.1");
  EXPECT_EQ(ws.RemoteHostIP(), "192.168.0.1");
  EXPECT_FALSE(ws.BroadcastOn());
  ASSERT_EQ(world.sockets().GetBroadcast(ws.SocketHandle(), on), 0);
  EXPECT_FALSE(on);
}

void DatagramsGoOutAndComeBackWithTheSender(SocketWorld& world) {
  // The echo peer answers one datagram. The receive chunk size equals MaxDatagramSize, or 65535
  // when that is not positive.
  UdpEchoPeer echo(world.peer_sockets(), 1);
  CSocket ws(world.support());
  EventRecorder recorder(ws);
  ws.Protocol(kProtocolUdp);
  ws.RemoteHost("127.0.0.1");
  ws.RemotePort(echo.port());
  EXPECT_EQ(ws.RecvChunkSize(), ws.MaxDatagramSize() > 0 ? ws.MaxDatagramSize() : 65535);
  ws.SendData(std::string("ping"));
  ASSERT_TRUE(world.RunUntil([&] { return recorder.Saw("data 4"); }));
  // A datagram object has no connect event: only the send's progress, its completion and the
  // echoed data are recorded.
  EXPECT_EQ(recorder.events, (Events{"progress 4 0", "complete", "data 4"}));
  EXPECT_EQ(ws.RemoteHostIP(), "127.0.0.1");
  EXPECT_EQ(ws.RemotePort(), echo.port());
  // The sender of the echo fills in the remote fields, so RemoteHost is not empty and the IP and
  // port are the echo peer's.
  EXPECT_FALSE(ws.RemoteHost().empty());
  SocketValue got;
  ws.GetData(got);
  EXPECT_EQ(TextOf(got), "ping");
}

// ---- listening ----

void ListeningObjectHandsAConnectionToAnotherObject(SocketWorld& world) {
  CSocket server(world.support());
  // Binding to port 0 lets the system choose, so the real port is read back through the shim
  // before the client connects.
  server.Bind(0, "127.0.0.1");
  EXPECT_TRUE(server.IsBound());
  server.Listen();
  EXPECT_EQ(server.State(), kStateListening);
  Ipv4Endpoint bound{};
  ASSERT_EQ(world.sockets().LocalEndpoint(server.SocketHandle(), bound), 0);

  CSocket adopted(world.support());
  EventRecorder adopted_events(adopted);
  // Accepting the request inside the handler moves the connection to another object, while the
  // server itself stays listening, as checked at the end.
  server.OnConnectionRequest = [&](NativeSocket request) { adopted.Accept(request); };
  CSocket client(world.support());
  EventRecorder client_events(client);
  client.Connect("127.0.0.1", bound.port);
  ASSERT_TRUE(world.RunUntil([&] { return client_events.Saw("connect") && adopted.State() == kStateConnected; }));
  EXPECT_EQ(adopted.RemoteHostIP(), "127.0.0.1");
  EXPECT_EQ(adopted.RemoteHost(), "127.0.0.1");
  // Both checks describe the two ends of one loopback connection, so the adopted object's remote
  // port is the client's local port.
  EXPECT_EQ(adopted.RemotePort(), client.LocalPort());
  EXPECT_EQ(adopted.LocalIP(), "127.0.0.1");
  EXPECT_EQ(adopted.LocalHostName(), "127.0.0.1");
  EXPECT_EQ(adopted.LocalPort(), bound.port);
  EXPECT_EQ(adopted.Protocol(), kProtocolTcp);

  client.SendData(std::string("hi"));
  ASSERT_TRUE(world.RunUntil([&] { return adopted_events.Saw("data 2"); }));
  adopted.SendData(std::string("yo"));
  ASSERT_TRUE(world.RunUntil([&] { return client_events.Saw("data 2"); }));
  SocketValue got;
  adopted.GetData(got);
  EXPECT_EQ(TextOf(got), "hi");
  client.GetData(got);
  EXPECT_EQ(TextOf(got), "yo");
  EXPECT_EQ(server.State(), kStateListening);
}

// With no OnConnectionRequest handler, the request is only recorded as "request" and the
// connection is closed, so the client sees close.
void ConnectionNobodyAcceptsIsClosed(SocketWorld& world) {
  CSocket server(world.support());
  EventRecorder server_events(server);
  server.Bind(0, "127.0.0.1");
  server.Listen();
  Ipv4Endpoint bound{};
  ASSERT_EQ(world.sockets().LocalEndpoint(server.SocketHandle(), bound), 0);
  CSocket client(world.support());
  EventRecorder client_events(client);
  client.Connect("127.0.0.1", bound.port);
  ASSERT_TRUE(world.RunUntil([&] { return client_events.Saw("close"); }));
  EXPECT_EQ(server_events.events, (Events{"request"}));
}

void ListenerMayGoInsideItsConnectionRequest(SocketWorld& world) {
  // One object hands the connection on and goes; the other goes without taking it.
  for (const bool hand_on : {true, false}) {
    auto server = std::make_unique<CSocket>(world.support());
    server->Bind(0, "127.0.0.1");
    server->Listen();
    Ipv4Endpoint bound{};
    ASSERT_EQ(world.sockets().LocalEndpoint(server->SocketHandle(), bound), 0);
    CSocket adopted(world.support());
    // The lambda holds the unique_ptr by reference, so reset destroys the listener in the middle
    // of its own handler call. The connection is either handed on first or left untaken.
    server->OnConnectionRequest = [&](NativeSocket request) {
      if (hand_on) adopted.Accept(request);
      server.reset();
    };
    CSocket client(world.support());
    EventRecorder client_events(client);
    client.Connect("127.0.0.1", bound.port);
    // Waits both for the listener to be gone and for the client's connect, which can complete even
    // when nobody accepts.
    ASSERT_TRUE(world.RunUntil([&] { return server == nullptr && client_events.Saw("connect"); }));
    if (hand_on) {
      EXPECT_EQ(adopted.State(), kStateConnected);
      client.SendData(std::string("hi"));
      ASSERT_TRUE(world.RunUntil([&] { return adopted.RecvBufferLength() == 2; }));
      // In the hand-on case, the client closes its own side, so a close event still comes and the
      // final wait holds for both cases.
      client.CloseSocket();
    }
    ASSERT_TRUE(world.RunUntil([&] { return client_events.Saw("close"); })) << "hand_on " << hand_on;
  }
}

// ---- names (sandbox only) ----

void NameIsResolvedThenConnected(SocketWorld& world) {
  LoopbackPeer echo(world.peer_sockets(), Echo);
  CSocket ws(world.support());
  EventRecorder recorder(ws);
  // A name is looked up first, so right after Connect the state is kStateResolvingHost. After
  // connecting, RemoteHost keeps the name and RemoteHostIP holds the resolved address.
  ws.Connect(kResolvableName, echo.port());
  EXPECT_EQ(ws.State(), kStateResolvingHost);
  ASSERT_TRUE(world.RunUntil([&] { return recorder.Saw("connect"); }));
  EXPECT_EQ(ws.RemoteHost(), kResolvableName);
  EXPECT_EQ(ws.RemoteHostIP(), "127.0.0.1");
  EXPECT_EQ(ws.State(), kStateConnected);
}

void NameThatDoesNotResolveGivesHostNotFound(SocketWorld& world) {
  CSocket ws(world.support());
  EventRecorder recorder(ws);
  ws.Connect(kUnresolvableName, 110);
  EXPECT_EQ(ws.State(), kStateResolvingHost);
  ASSERT_TRUE(world.RunUntil([&] { return !recorder.errors.empty(); }));
  // The failed look-up arrives as an error event with an empty source, and the object is left in
  // kStateError.
  EXPECT_EQ(recorder.errors[0].number, 11001);
  EXPECT_EQ(recorder.errors[0].description, "Host not found.");
  EXPECT_EQ(recorder.errors[0].source, "");
  EXPECT_EQ(ws.State(), kStateError);
}

void AnswerToALookUpOfAClosedSocketIsIgnored(SocketWorld& world) {
  CSocket ws(world.support());
  EventRecorder recorder(ws);
  ws.Connect(kUnresolvableName, 110);
  // Closing during the look-up makes the state closed at once.
  ws.CloseSocket();
  EXPECT_EQ(ws.State(), kStateClosed);
  // The 1500 ms give the answer time to come. No event may be recorded, and no look-up may stay
  // pending.
  world.RunFor(1500ms);
  EXPECT_TRUE(recorder.events.empty());
  EXPECT_EQ(ws.State(), kStateClosed);
  EXPECT_EQ(world.support().PendingResolves(), 0u);
}

void ConnectToAnAddressDropsTheLookUpUnderWay(SocketWorld& world) {
  LoopbackPeer echo(world.peer_sockets(), Echo);
  CSocket ws(world.support());
  EventRecorder recorder(ws);
  ws.Connect(kUnresolvableName, echo.port());
  // The second Connect, to an address, replaces the look-up that is still under way. Only its
  // connect event may ever be recorded.
  ws.Connect("127.0.0.1", echo.port());
  ASSERT_TRUE(world.RunUntil([&] { return recorder.Saw("connect"); }));
  world.RunFor(1500ms);  // the look-up's answer would have come by now
  EXPECT_EQ(recorder.events, (Events{"connect"}));
  EXPECT_EQ(ws.State(), kStateConnected);
  EXPECT_EQ(world.support().PendingResolves(), 0u);
}

void ConnectFailingAfterTheLookUpIsAnErrorEventInStateHostResolved(SocketWorld& world) {
  CSocket ws(world.support());
  EventRecorder recorder(ws);
  ws.Connect(kResolvableName, 65536);  // the port only fails once the address is known
  ASSERT_TRUE(world.RunUntil([&] { return !recorder.errors.empty(); }));
  EXPECT_EQ(recorder.errors[0].number, 6);
  EXPECT_EQ(recorder.errors[0].description, "Overflow");
  EXPECT_EQ(recorder.errors[0].source, "CSocket.PostGetHostEvent");
  // The port is checked only after the look-up. The error therefore comes from PostGetHostEvent
  // with state kStateHostResolved, the state stays there, and the resolved address is kept.
  EXPECT_EQ(recorder.errors[0].state, kStateHostResolved);
  EXPECT_EQ(ws.State(), kStateHostResolved);
  EXPECT_EQ(ws.RemoteHostIP(), "127.0.0.1");
}

void DatagramToANameIsSentOnceTheNameResolves(SocketWorld& world) {
  UdpEchoPeer echo(world.peer_sockets(), 1);
  CSocket ws(world.support());
  EventRecorder recorder(ws);
  ws.Protocol(kProtocolUdp);
  ws.RemoteHost(kResolvableName);
  ws.RemotePort(echo.port());
  ws.SendData(std::string("ping"));
  ASSERT_TRUE(world.RunUntil([&] { return recorder.Saw("data 4") && recorder.Saw("complete"); }));
  // The echo may come back before the system's word that the send completed: only the send's own
  // events have an order.
  Events sending;
  for (const std::string& e : recorder.events) {
    if (e != "data 4") sending.push_back(e);
  }
  // The events of the send, taken on their own, come in a fixed order, and the echoed data appears
  // exactly once.
  EXPECT_EQ(sending, (Events{"progress 0 4", "progress 4 0", "complete"}));
  EXPECT_EQ(std::count(recorder.events.begin(), recorder.events.end(), "data 4"), 1);
  EXPECT_EQ(ws.RemoteHostIP(), "127.0.0.1");
}

}  // namespace

// Scenarios are kept only when their flag matches exactly, so false gives the loopback set and
// true the name set. The table is built once, on the first call, and copied into each result.
std::vector<SocketScenario> SocketScenarios(bool needs_resolver) {
  static const std::vector<SocketScenario> kAll = {
      {"DottedQuadConnectSkipsResolvingAndLeavesRemoteHostIP", false,
       DottedQuadConnectSkipsResolvingAndLeavesRemoteHostIP},
      {"ConnectWithoutHostOrWithAnOverflowingPortRaises", false, ConnectWithoutHostOrWithAnOverflowingPortRaises},
      {"RefusedConnectArrivesAsOnError10061AndALaterConnectStartsAfresh", false,
       RefusedConnectArrivesAsOnError10061AndALaterConnectStartsAfresh},
      {"ProtocolChangeIsIgnoredOnceTheSocketExists", false, ProtocolChangeIsIgnoredOnceTheSocketExists},
      {"EachChunkRaisesDataArrivalWithTheTotal", false, EachChunkRaisesDataArrivalWithTheTotal},
      {"PeerClosingWithDataUnreadDeliversTheDataBeforeOnClose", false,
       PeerClosingWithDataUnreadDeliversTheDataBeforeOnClose},
      {"PeerClosingAtOnceGivesConnectThenClose", false, PeerClosingAtOnceGivesConnectThenClose},
      {"HandlerMayDestroyTheObject", false, HandlerMayDestroyTheObject},
      {"SendDataWithoutAConnectionRaises40006", false, SendDataWithoutAConnectionRaises40006},
      {"TwoSendsWhileTheSystemRefusesBytesArriveInOrder", false, TwoSendsWhileTheSystemRefusesBytesArriveInOrder},
      {"CloseSocketWithBytesStillWaitingSendsThemFirst", false, CloseSocketWithBytesStillWaitingSendsThemFirst},
      {"ValuesTravelAsTheirTypesBytes", false, ValuesTravelAsTheirTypesBytes},
      {"DatagramBroadcastFollowsTheRemoteAddress", false, DatagramBroadcastFollowsTheRemoteAddress},
      {"DatagramsGoOutAndComeBackWithTheSender", false, DatagramsGoOutAndComeBackWithTheSender},
      {"ListeningObjectHandsAConnectionToAnotherObject", false, ListeningObjectHandsAConnectionToAnotherObject},
      {"ConnectionNobodyAcceptsIsClosed", false, ConnectionNobodyAcceptsIsClosed},
      {"ListenerMayGoInsideItsConnectionRequest", false, ListenerMayGoInsideItsConnectionRequest},
      {"NameIsResolvedThenConnected", true, NameIsResolvedThenConnected},
      {"NameThatDoesNotResolveGivesHostNotFound", true, NameThatDoesNotResolveGivesHostNotFound},
      {"AnswerToALookUpOfAClosedSocketIsIgnored", true, AnswerToALookUpOfAClosedSocketIsIgnored},
      {"ConnectToAnAddressDropsTheLookUpUnderWay", true, ConnectToAnAddressDropsTheLookUpUnderWay},
      {"ConnectFailingAfterTheLookUpIsAnErrorEventInStateHostResolved", true,
       ConnectFailingAfterTheLookUpIsAnErrorEventInStateHostResolved},
      {"DatagramToANameIsSentOnceTheNameResolves", true, DatagramToANameIsSentOnceTheNameResolves},
  };
  std::vector<SocketScenario> chosen;
  for (const auto& scenario : kAll) {
    if (scenario.needs_resolver == needs_resolver) chosen.push_back(scenario);
  }
  return chosen;
}

}  // namespace kx::test
