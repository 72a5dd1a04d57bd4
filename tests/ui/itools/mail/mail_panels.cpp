/*
 * Builds a form holding the controls of both mail panels, one socket and a MailLink shared by the
 * account test and the mailbox cleaner, and stands in for the window's event routing. Received
 * data is gathered in one buffer, cut at CR LF and each line goes to whichever tool
 * `link.cleaner_owns_socket` names. A socket error goes to that same tool, then the socket is
 * closed and the cleaner is told either way. Timer ticks go to the tool whose timer fired. CPU
 * time spent in data handling and ticks is summed into `tool_cpu_seconds`, RunUntil drives the
 * harness loop, and Rows turns a log page back into plain row text.
 */
#include "ui/itools/mail/mail_panels.h"

#include <time.h>

#include "ui/forms/headless/loop_steps.h"

namespace kx::test {
namespace {

// Counts only this thread's CPU time, so time the loop spends waiting is left out; seconds and
// nanoseconds are joined into one double.
double ThreadCpuSeconds() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) / 1e9;
}

// Adds the thread's CPU time from here to the end of the scope to `total`.
class CpuSpent {
 public:
  // Starts timing at construction and adds the span in the destructor, so each early return of the
  // enclosing function is still counted.
  explicit CpuSpent(double& total) : total_(total), start_(ThreadCpuSeconds()) {}
  ~CpuSpent() { total_ += ThreadCpuSeconds() - start_; }
  // Copying is deleted because a copy would add the same span to `total` a second time.
  CpuSpent(const CpuSpent&) = delete;
  CpuSpent& operator=(const CpuSpent&) = delete;

 private:
  // Held by reference: the total must outlive this object.
  double& total_;
  double start_;
};

// Defaults the index to kNoIndex, for controls that are not part of an indexed group.
template <class T>
T& Add(Form& form, const char* name, int index = kNoIndex) {
  return form.Add<T>(name, index);
}

// Keeps only the text outside angle-bracketed tags, turns each "&nbsp;" into a space, drops a
// leading time and trims blanks. Example: "9:00:05 AM Connected" finds "M " at 9, which is below
// 12, so the first 11 characters go and "Connected" is left.
std::string WordsOf(std::string row) {
  std::string text;
  bool in_tag = false;
  for (char c : row) {
    if (c == '<') in_tag = true;
    if (!in_tag) text += c;
    if (c == '>') in_tag = false;
  }
  // Each search starts again from the front; 6 is the length of "&nbsp;".
  for (auto at = text.find("&nbsp;"); at != std::string::npos; at = text.find("&nbsp;")) text.replace(at, 6, " ");
  // The time comes first ("9:00:05 AM").
  const auto m = text.find("M ");
  // The limit of 12 keeps an "M " further along in a row's words from cutting them.
  if (m != std::string::npos && m < 12) text.erase(0, m + 2);
  while (!text.empty() && text.back() == ' ') text.pop_back();
  while (!text.empty() && text.front() == ' ') text.erase(0, 1);
  return text;
}

}  // namespace

// Members are initialized in the header's declaration order, so the controls, timers and logs
// exist before the two tools are built on references to them. Each "txtInput" and "lblButtons"
// entry takes its index within that control group.
MailPanels::MailPanels(WindowHarness& harness, WindowContext& services)
    : h(harness),
      context(services),
      form(h.app, "frmITools"),
      pop3_server(Add<TextBox>(form, "txtInput", 3)),
      smtp_server(Add<TextBox>(form, "txtInput", 4)),
      user(Add<TextBox>(form, "txtInput", 5)),
      password(Add<TextBox>(form, "txtInput", 6)),
      test_button(Add<Label>(form, "lblButtons", 15)),
      edht(Add<HtmlView>(form, "edht")),
      cleaner_server(Add<TextBox>(form, "txtInput", 12)),
      cleaner_user(Add<TextBox>(form, "txtInput", 13)),
      cleaner_password(Add<TextBox>(form, "txtInput", 14)),
      cleaner_button(Add<Label>(form, "lblButtons", 20)),
      frMB(Add<Frame>(form, "frMB")),
      cdht(Add<HtmlView>(form, "cdht")),
      ls(Add<ListView>(form, "ls")),
      messages_caption(Add<Label>(form, "lblTotals", 0)),
      txtMSGAmount(Add<TextBox>(form, "txtMSGAmount")),
      size_caption(Add<Label>(form, "lblTotals", 1)),
      txtTotalMSGSize(Add<TextBox>(form, "txtTotalMSGSize")),
      frSL(Add<Frame>(form, "frSL")),
      cmdEmailBack(Add<PushButton>(form, "cmdEmailBack")),
      tmETest(form.AddTimer("tmETest", MailAccountTest::kTimerMs)),
      tmMBCleaner(form.AddTimer("tmMBCleaner", MailboxCleaner::kTimerMs)),
      edht_page(edht),
      cdht_page(cdht),
      test_log(edht_page, kEmailTestHead, h.clock, h.time_format),
      cleaner_log(cdht_page, kMailboxCleanerHead, h.clock, h.time_format),
      ws(h.sockets),
      link(ws),
      test(context, link,
           MailTestControls{form, pop3_server, smtp_server, user, password, test_button, tmETest, test_log}),
      cleaner(context, link,
              CleanerControls{cleaner_server, cleaner_user, cleaner_password, cleaner_button, frMB, cdht, ls,
                              txtMSGAmount, txtTotalMSGSize,
                              {&messages_caption, &txtMSGAmount, &size_caption, &txtTotalMSGSize}, frSL,
                              cmdEmailBack, tmMBCleaner, cleaner_log}) {
  form.SetCaption("Larkspur Internet and Email Tools");
  txtMSGAmount.SetBounds(RectAt(180, 250, 40, 20));
  cmdEmailBack.SetBounds(RectAt(0, 0, 60, 22));
  // The back button, the list, frame frSL and the totals stay hidden until the cleaner shows them.
  cmdEmailBack.SetVisible(false);
  ls.SetVisible(false);
  frSL.SetVisible(false);
  for (Control* c : std::initializer_list<Control*>{&messages_caption, &txtMSGAmount, &size_caption, &txtTotalMSGSize}) {
    c->SetVisible(false);
  }
  test_button.SetText("Start Test");
  cleaner_button.SetText("Login");
  // Timer events reach Tick through this registration; the destructor removes it again.
  form.SetEvents(this);
  ws.OnDataArrival = [this](std::int32_t) { DataArrived(); };
  // Only the description is used; the other error arguments are ignored.
  ws.OnError = [this](int, std::string& description, std::int32_t, const std::string&, const std::string&,
                      std::int32_t, bool&) { SocketError(description); };
  // Socket errors raised through the link take the same path as those raised by the socket.
  link.report_socket_error = [this](const std::string& description) { SocketError(description); };
  // Set before Load so the form reads its settings from the file Configure writes.
  h.values.ini_path = kTestIni;
  form.Load();
  // Rendered at once so both log pages exist before anything is logged.
  test_log.Render();
  cleaner_log.Render();
}

// Unregisters so the form cannot call Tick on a destroyed object.
MailPanels::~MailPanels() { form.SetEvents(nullptr); }

// Writes the settings file under its lower-cased key, one CR LF line a setting; destination and
// message go in as given, so a message's backslash-n stays two literal characters.
void MailPanels::Configure(const std::string& destination, const std::string& message) {
  h.files.files[kTestIniKey] =
      "[Internet and Email Tools]\r\n"
      "DefaultEmailSuffix=@kestrix.test\r\n"
      "EmailTestFromFriendlyName=Kestrix Mail Test\r\n"
      "EmailTestDestination=" + destination + "\r\n"
      "EmailTestDestinationFriendlyName=Help Desk\r\n"
      "EmailTestMessageSubject=Kestrix mail test\r\n"
      "EmailTestMessage=" + message + "\r\n";
}

// Appends only text data; any other kind of SocketValue adds nothing, though complete lines
// already buffered are still handled.
void MailPanels::DataArrived() {
  CpuSpent spent(tool_cpu_seconds);
  SocketValue data;
  ws.GetData(data);
  if (const auto* text = std::get_if<std::string>(&data)) receive_buffer += *text;
  link.auth_login_offered = false;
  while (true) {
    const auto end = receive_buffer.find("\r\n", scanned);
    if (end == std::string::npos) {
      // Resumes the next search at the last character, so a CR at the end still pairs with an LF
      // from the next arrival. Example: "+OK\r" leaves scanned at 3, and a following "\n" is found
      // at 3.
      scanned = receive_buffer.empty() ? 0 : receive_buffer.size() - 1;
      return;
    }
    // The line excludes its CR LF; the erase removes both, and `scanned` returns to 0 because the
    // buffer has shifted.
    std::string line = receive_buffer.substr(0, end);
    receive_buffer.erase(0, end + 2);
    scanned = 0;
    // Lines that arrive while the socket is not connected are consumed but no tool sees them.
    if (ws.State() != kStateConnected) continue;
    if (link.cleaner_owns_socket) {
      cleaner.HandleLine(line);
    } else {
      test.HandleLine(line);
    }
  }
}

// Reports to the tool that holds the socket, closes the socket, then lets the cleaner react
// whichever tool held it.
void MailPanels::SocketError(const std::string& description) {
  if (link.cleaner_owns_socket) {
    cleaner.SocketFailed(description);
  } else {
    test.SocketFailed(description);
  }
  ws.CloseSocket();
  cleaner.AfterSocketError();
}

// Timers are told apart by address; `ticks` counts both.
void MailPanels::Tick(Timer& timer) {
  CpuSpent spent(tool_cpu_seconds);
  ++ticks;
  if (&timer == &tmETest) test.Tick();
  if (&timer == &tmMBCleaner) cleaner.Tick();
}

// Settles pending events first, then checks `done` before each step, so it returns true without
// advancing when already done. It gives up only after the loop's time has passed `end`, which can
// be up to one step late.
bool MailPanels::RunUntil(const std::function<bool()>& done, std::chrono::milliseconds step,
                          std::chrono::milliseconds limit) {
  const std::int64_t end = h.Loop().NowMs() + limit.count();
  SettleLoop(h.Loop());
  while (!done()) {
    if (h.Loop().NowMs() > end) return false;
    AdvanceLoop(h.Loop(), step);
  }
  return true;
}

// Takes each "<TR>" to "</TR>" slice of the page and keeps the words of rows that have any; rows
// made only of markup are skipped. When "</TR>" is missing, substr takes the rest of the page.
std::vector<std::string> MailPanels::Rows(const ActivityLog& log) {
  std::vector<std::string> rows;
  const std::string page = log.PageText();
  for (auto at = page.find("<TR>"); at != std::string::npos; at = page.find("<TR>", at + 4)) {
    const auto end = page.find("</TR>", at);
    std::string words = WordsOf(page.substr(at + 4, end - at - 4));
    if (!words.empty()) rows.push_back(words);
  }
  return rows;
}

}  // namespace kx::test
