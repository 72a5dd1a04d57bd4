// Arbitrary server text through the line cutting and both tools' line handlers, at every step,
// between ticks and presses: nothing may crash, overrun or leave undefined behaviour (the native
// tier runs under ASan and UBSan). Seeded, so a failure repeats; bounded in time.

#include <gtest/gtest.h>

#include <chrono>
#include <random>

#include "ui/itools/mail/mail_panels.h"

namespace kx::test {
namespace {

// Pieces real servers send, to reach the rules' branches more often than random bytes would.
const char* const kFragments[] = {
    "+OK", "+ok ", "-ERR", "-err locked", "+OK 3 300", "+OK 0 0", "+OK 2", "1 100", "2 1536", "3 99999999999",
    ".", "", "From: a", "FROM: =?UTF-8?B?R3LDvMOfZQ==?=", "Subject: =?ISO-8859-1?Q?caf=E9?=", "to:", "date: x",
    "220 hi", "221 bye", "250-AUTH LOGIN", "250 AUTH=LOGIN", "334 VXNlcm5hbWU6", "334 UGFzc3dvcmQ6", "334 ====",
    "354 go", "235 ok", "535 no", "550 no", "<", ">", "+OK <a@b>", "+OK x>", "=?", "?=", "=?UTF-8?Q?=F0=9F?=",
};

std::string RandomText(std::mt19937& random) {
  std::string text;
  const int pieces = std::uniform_int_distribution<int>(0, 4)(random);
  for (int i = 0; i < pieces; ++i) {
    if (random() % 3 == 0) {
      const int length = std::uniform_int_distribution<int>(0, 40)(random);
      for (int k = 0; k < length; ++k) text += static_cast<char>(random() % 256);
    } else {
      text += kFragments[random() % std::size(kFragments)];
      if (random() % 2 == 0) text += ' ';
    }
    if (random() % 4 == 0) text += "\r\n";
  }
  return text;
}

TEST(MailFuzz, ArbitraryRepliesAtEveryStep) {
  std::mt19937 random(20261213);
  const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(4);
  int runs = 0;
  while (std::chrono::steady_clock::now() < end) {
    // The virtual loop has no sockets: connects fail and sends raise, as on a dead network.
    WindowHarness h;
    MailPanels p{h};
    p.Configure("desk@kestrix.test", RandomText(random));
    p.pop3_server.SetText(RandomText(random) + "x");
    p.smtp_server.SetText(RandomText(random) + "y");
    p.cleaner_server.SetText(RandomText(random) + "z");
    p.user.SetText(RandomText(random));
    for (int event = 0; event < 200; ++event) {
      switch (random() % 8) {
        case 0: p.test.Press(); break;
        case 1: p.cleaner.Press(); break;
        case 2: p.cleaner.SelectAll(); break;
        case 3: p.cleaner.Back(); break;
        case 4: p.test.Tick(); break;
        case 5: p.cleaner.Tick(); break;
        default: {
          // Text as the window cuts it: a line per CR LF, at any step of either tool.
          const std::string block = RandomText(random) + "\r\n";
          p.link.cleaner_owns_socket = random() % 2 == 0;
          for (std::size_t at = 0, cr; (cr = block.find("\r\n", at)) != std::string::npos; at = cr + 2) {
            const std::string line = block.substr(at, cr - at);
            if (p.link.cleaner_owns_socket) {
              p.cleaner.HandleLine(line);
            } else {
              p.test.HandleLine(line);
            }
          }
        }
      }
      if (random() % 16 == 0) h.ui.Wait(std::chrono::milliseconds(random() % 3000));
    }
    ++runs;
  }
  EXPECT_GT(runs, 0);
}

}  // namespace
}  // namespace kx::test
