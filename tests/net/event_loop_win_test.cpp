// The Win32 loop's hidden socket window, as other programs and the system see it.

#include <windows.h>
#include <winsock2.h>

#include <gtest/gtest.h>

#include <vector>

#include "net/loop_runner.h"
#include "platform/win32/event_loop_win.h"
#include "platform/win32/sockets_win.h"

namespace kx::test {
namespace {

// Each test gets a fresh loop and socket shim. SetUp stops the test if the socket service fails to
// start. The test framework still runs TearDown after a failed SetUp, so Cleanup is called in that
// case too.
class SocketWindowTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_EQ(sockets_.Startup().error, 0); }
  void TearDown() override { sockets_.Cleanup(); }
  Win32EventLoop loop_;
  Win32SocketApi sockets_;
};

// The window is looked up through the system by class and title, so this checks it from outside
// the loop. It appears with the first watched socket and stays while one socket is still watched.
// It is gone once the second socket is unwatched.
TEST_F(SocketWindowTest, ExistsExactlyWhileASocketIsWatched) {
  EXPECT_FALSE(loop_.HasSocketWindow());
  EXPECT_EQ(FindWindowA("STATIC", "SOCKET_WINDOW"), nullptr);
  const NativeSocket first = sockets_.Open(SocketKind::kStream);
  const NativeSocket second = sockets_.Open(SocketKind::kDatagram);
  ASSERT_TRUE(loop_.WatchSocket(first, 59, [](const SocketNotification&) {}));
  ASSERT_TRUE(loop_.WatchSocket(second, 59, [](const SocketNotification&) {}));
  EXPECT_TRUE(loop_.HasSocketWindow());
  EXPECT_NE(FindWindowA("STATIC", "SOCKET_WINDOW"), nullptr);
  loop_.UnwatchSocket(first);
  EXPECT_TRUE(loop_.HasSocketWindow());
  loop_.UnwatchSocket(second);
  EXPECT_FALSE(loop_.HasSocketWindow());
  EXPECT_EQ(FindWindowA("STATIC", "SOCKET_WINDOW"), nullptr);
  sockets_.Close(first);
  sockets_.Close(second);
}

TEST_F(SocketWindowTest, NotificationsArriveAsTheRegisteredMessageOfTheExecutable) {
  const NativeSocket s = sockets_.Open(SocketKind::kStream);
  std::vector<SocketNotification> seen;
  ASSERT_TRUE(loop_.WatchSocket(s, 59, [&](const SocketNotification& n) { seen.push_back(n); }));
  HWND window = FindWindowA("STATIC", "SOCKET_WINDOW");
  ASSERT_NE(window, nullptr);
  char path[MAX_PATH] = {};
  GetModuleFileNameA(nullptr, path, MAX_PATH);
  std::string base = path;
  // The registered message name comes from the executable's base name. For a path such as
  // C:\t\net_tests.exe, cutting at the last separator and then at the last dot gives "net_tests",
  // so the name is "net_tests.WinsockMessage".
  base = base.substr(base.find_last_of("\\/") + 1);
  base = base.substr(0, base.rfind('.'));
  // RegisterWindowMessageA gives the same id for the same string within a session, so this id
  // matches the one the loop registered.
  const UINT message = RegisterWindowMessageA((base + ".WinsockMessage").c_str());
  // Kind in the low word, error in the high word, socket in the first parameter.
  PostMessageA(window, message, static_cast<WPARAM>(s), MAKELONG(FD_CLOSE, 10054));
  // Pumping the loop dispatches the posted message to the window. RunUntilOrTimeout fails the test
  // instead of hanging it if no notification arrives.
  ASSERT_TRUE(RunUntilOrTimeout(loop_, [&] { return !seen.empty(); }));
  EXPECT_EQ(seen[0].socket, s);
  EXPECT_EQ(seen[0].kind, kSocketClose);
  EXPECT_EQ(seen[0].error, 10054);
  // Any other message still reaches the window's own procedure.
  EXPECT_EQ(SendMessageA(window, WM_GETTEXTLENGTH, 0, 0), 13);
  loop_.UnwatchSocket(s);
  sockets_.Close(s);
}

}  // namespace
}  // namespace kx::test
