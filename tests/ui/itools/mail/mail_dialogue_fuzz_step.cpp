#include "ui/itools/mail/mail_dialogue_fuzz_step.h"

#include <chrono>

#include "support/window_harness.h"
#include "ui/itools/mail/mail_panels.h"

namespace kx::test {

std::string FuzzMailDialogue(std::string_view bytes) {
  // The virtual loop has no sockets: connects come to nothing and sends raise, as on a dead line;
  // the lines arrive whatever the socket's state, as if the window had let them through.
  WindowHarness h;
  MailPanels p{h};
  p.Configure("desk@kestrix.test", ".\\nbody\\n..dots");
  p.pop3_server.SetText("pop.example:110");
  p.smtp_server.SetText("smtp.example");
  p.cleaner_server.SetText("pop.example");
  p.user.SetText("alice");
  p.password.SetText("secret");
  p.cleaner_user.SetText("alice");
  p.cleaner_password.SetText("secret");
  std::size_t at = 0;
  while (at <= bytes.size()) {
    const std::size_t end = std::min(bytes.find("\r\n", at), bytes.size());
    const std::string line(bytes.substr(at, end - at));
    at = end + 2;
    if (line.size() == 2 && line[0] == '!') {
      switch (line[1]) {
        case 'T': p.test.Press(); break;
        case 'C': p.cleaner.Press(); break;
        case 'A': p.cleaner.SelectAll(); break;
        case 'B': p.cleaner.Back(); break;
        case 't': p.test.Tick(); break;
        case 'c': p.cleaner.Tick(); break;
        case 'w': h.ui.Wait(std::chrono::seconds(1)); break;
        case '~': p.link.cleaner_owns_socket = !p.link.cleaner_owns_socket; break;
        default: break;
      }
    } else if (p.link.cleaner_owns_socket) {
      p.cleaner.HandleLine(line);
    } else {
      p.test.HandleLine(line);
    }
    if (p.test.Step() < -1 || p.test.Step() > 14) return "the account test reached step " + std::to_string(p.test.Step());
    if (p.cleaner.Step() < -1 || p.cleaner.Step() > 15) {
      return "the cleaner reached step " + std::to_string(p.cleaner.Step());
    }
  }
  return {};
}

}  // namespace kx::test
