#include "ui/itools/mail/mail_dialogue_fuzz_step.h"

#include <chrono>

#include "support/window_harness.h"
#include "ui/itools/mail/mail_window.h"
#include "ui/itools/receive_buffer.h"

namespace kx::test {
namespace {

using namespace itools;

// Hands the received text to the tool that holds the socket, line by line, as the window does
// (whatever the socket's state: the virtual loop's socket never connects).
void Arrive(MailWindow& w, ReceiveBuffer& received, std::string& pending, bool swapped) {
  received.Append(pending);
  pending.clear();
  while (auto line = received.TakeLine()) {
    const bool cleaner = w.State().cleaner_owns_socket != swapped;
    w.Tool(cleaner ? MailSlot::kMailboxCleaner : MailSlot::kAccountTest).LineReceived(*line);
  }
}

}  // namespace

std::string FuzzMailDialogue(std::string_view bytes) {
  // Connects come to nothing and sends fail as on a dead line, which the window reports as socket
  // errors: the virtual loop has no sockets.
  WindowHarness h;
  MailWindow w{h};
  w.Configure("desk@kestrix.test", ".\\nbody\\n..dots");
  w.Field(3).SetText("pop.example:110");
  w.Field(4).SetText("smtp.example");
  w.Field(5).SetText("alice");
  w.Field(6).SetText("secret");
  w.Field(12).SetText("pop.example");
  w.Field(13).SetText("alice");
  w.Field(14).SetText("secret");
  ReceiveBuffer received;
  std::string pending;  // what arrives at once: the text between two commands
  bool swapped = false;
  std::size_t at = 0;
  while (at < bytes.size()) {
    const std::size_t start = at;
    const std::size_t cut = bytes.find("\r\n", start);
    at = cut == std::string_view::npos ? bytes.size() : cut + 2;
    const std::string_view line = bytes.substr(start, (cut == std::string_view::npos ? bytes.size() : cut) - start);
    if (line.size() != 2 || line[0] != '!') {
      pending.append(bytes.substr(start, at - start));  // with its CR LF
      continue;
    }
    Arrive(w, received, pending, swapped);
    IToolsWindow& window = w.Window();
    switch (line[1]) {
      case 'T': window.RunAction(kStartTest); break;
      case 'C': window.RunAction(kLogin); break;
      case 'A': window.RunAction(kSelectAll); break;
      case 'B': w.Tool(MailSlot::kMailboxCleaner).Clicked(w.F().Get<PushButton>("cmdEmailBack")); break;
      case 't': w.Tool(MailSlot::kAccountTest).TimerTicked(); break;
      case 'c': w.Tool(MailSlot::kMailboxCleaner).TimerTicked(); break;
      case 'w': h.ui.Wait(std::chrono::seconds(1)); break;
      case '~': swapped = !swapped; break;
      default: break;  // "!|" only ends what arrives at once
    }
    if (w.State().test_step < -1 || w.State().test_step > 14) {
      return "the account test reached step " + std::to_string(w.State().test_step);
    }
    if (w.State().cleaner_step < -1 || w.State().cleaner_step > 15) {
      return "the cleaner reached step " + std::to_string(w.State().cleaner_step);
    }
  }
  Arrive(w, received, pending, swapped);
  return {};
}

}  // namespace kx::test
