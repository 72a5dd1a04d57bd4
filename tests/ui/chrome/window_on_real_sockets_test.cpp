// A tool window on the harness's poll() loop in virtual time: a dialogue of fifteen reply lines
// with a peer on loopback, each line paused over for 2,600 ms while a 500 ms step timer runs, as
// the mail tools do. The dialogue takes 39 s of the window's time and well under that of the
// wall's, and lines, pauses and ticks keep real time's order.

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "net/csocket.h"
#include "net/loopback_peer.h"
#include "platform/posix/sockets_posix.h"
#include "support/window_harness.h"
#include "ui/chrome/tool_window.h"
#include "ui/chrome/window_table.h"

namespace kx::test {
namespace {

using namespace std::chrono_literals;

constexpr int kLines = 15;

class DialogueWindow : public ToolWindow {
 public:
  explicit DialogueWindow(WindowContext& context)
      : ToolWindow(context, "frmDialogue", "Dialogue", UtilitiesChrome()), socket_(context.sockets) {
    step_ = &form_.AddTimer("tmStep", 500);
    socket_.OnConnect = [this] { socket_.SendData(std::string("HELLO\r\n")); };
    socket_.OnDataArrival = [this](std::int32_t) {
      SocketValue data;
      socket_.GetData(data, kVarString);
      buffer_ += std::get<std::string>(data);
      for (auto end = buffer_.find("\r\n"); end != std::string::npos; end = buffer_.find("\r\n")) {
        const std::string line = buffer_.substr(0, end);
        buffer_.erase(0, end + 2);
        Seen(line);
        context_.clock.Sleep(2600ms);  // each reply is read out slowly
        if (++lines_ < kLines) socket_.SendData(std::string("NEXT\r\n"));
      }
    };
  }
  void Start(std::uint16_t port) {
    step_->SetEnabled(true);
    socket_.Connect("127.0.0.1", port);
  }
  int Lines() const { return lines_; }
  std::vector<std::string> seen;

 protected:
  void OnTick(Timer&) override { Seen("tick"); }

 private:
  void Seen(const std::string& what) { seen.push_back(what + "@" + std::to_string(context_.app.Loop().NowMs())); }

  CSocket socket_;
  Timer* step_ = nullptr;
  std::string buffer_;
  int lines_ = 0;
};

TEST(WindowOnRealSockets, FifteenPausedRepliesCostTheWindowsTimeNotTheWalls) {
  WindowHarness h(HarnessLoop::kRealSockets);
  PosixSocketApi peer_sockets;
  LoopbackPeer peer(peer_sockets, [](PeerSession& session) {
    for (int i = 0; i < kLines; ++i) {
      if (session.Receive(i == 0 ? 7 : 6).empty()) return;  // "HELLO\r\n", then "NEXT\r\n"
      session.Send("+OK line " + std::to_string(i) + "\r\n");
    }
  });
  DialogueWindow window(h.context);
  window.GetForm().Show();
  const auto wall_start = std::chrono::steady_clock::now();
  window.Start(peer.port());
  for (int i = 0; i < 400 && window.Lines() < kLines; ++i) h.ui.Wait(500ms);
  const auto wall = std::chrono::steady_clock::now() - wall_start;
  window.GetForm().Unload();
  peer.Join();

  ASSERT_EQ(window.Lines(), kLines);
  std::vector<std::string> lines;
  int ticks_between_lines = 0, most_ticks_between = 0;
  for (const std::string& s : window.seen) {
    if (s.rfind("+OK", 0) == 0) {
      lines.push_back(s);
      ticks_between_lines = 0;
    } else {
      most_ticks_between = std::max(most_ticks_between, ++ticks_between_lines);
    }
  }
  ASSERT_EQ(lines.size(), static_cast<std::size_t>(kLines));
  // Each line comes 2,600 ms after the one before, whatever the wall did; the steps go on between
  // the pauses, never inside one (one catching-up tick after each pause at most).
  for (int i = 1; i < kLines; ++i) {
    const auto at = [&](int k) { return std::stoll(lines[static_cast<std::size_t>(k)].substr(lines[static_cast<std::size_t>(k)].find('@') + 1)); };
    EXPECT_EQ(at(i) - at(i - 1), 2600) << lines[static_cast<std::size_t>(i)];
    EXPECT_NE(lines[static_cast<std::size_t>(i)].find("line " + std::to_string(i)), std::string::npos);
  }
  EXPECT_LE(most_ticks_between, 1);
  EXPECT_LT(wall, 10s) << "39 s of pauses must not be spent waiting";
  RecordProperty("wall_ms", static_cast<int>(std::chrono::duration_cast<std::chrono::milliseconds>(wall).count()));
}

}  // namespace
}  // namespace kx::test
