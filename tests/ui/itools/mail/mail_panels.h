#pragma once
// The two mail tools on a form with the controls of their panels, over the window harness with
// real sockets in virtual time, and the small part of the Internet and Email Tools window they
// plug into: the socket, received data cut into lines for the tool that holds the socket, and
// socket errors reported to it.

#include <chrono>
#include <functional>
#include <string>
#include <vector>

#include "log/activity_log.h"
#include "log/log_page.h"
#include "log/page_view.h"
#include "net/csocket.h"
#include "support/window_harness.h"
#include "ui/forms/form.h"
#include "ui/itools/mail/mail_account_test.h"
#include "ui/itools/mail/mailbox_cleaner.h"

namespace kx::test {

class HtmlViewPage : public PageView {
 public:
  explicit HtmlViewPage(HtmlView& view) : view_(view) {}
  void ShowPage(const std::string& page) override {
    view_.SetPage(page);
    if (keep_pages) pages.push_back(page);
  }
  bool keep_pages = false;
  std::vector<std::string> pages;

 private:
  HtmlView& view_;
};

inline constexpr char kTestIni[] = "C:\\TEMP\\kestrix.ini";
// FakeFiles keeps its files by lower-cased path.
inline constexpr char kTestIniKey[] = "c:\\temp\\kestrix.ini";

class MailPanels : public FormEvents {
 public:
  explicit MailPanels(WindowHarness& harness) : MailPanels(harness, harness.context) {}
  // With services of the caller's own (a benchmark counts the pauses through its clock).
  MailPanels(WindowHarness& harness, WindowContext& services);
  ~MailPanels() override;

  // Writes the configuration the tools read (section "Internet and Email Tools").
  void Configure(const std::string& destination, const std::string& message = "Hello\\nfrom the test");

  // Lets time pass, `step` at a time, until `done` answers true; false when `limit` went by first.
  bool RunUntil(const std::function<bool()>& done, std::chrono::milliseconds step = std::chrono::milliseconds(100),
                std::chrono::milliseconds limit = std::chrono::hours(1));
  bool TestFinished() { return test.Step() == 0 && !tmETest.Enabled(); }
  bool CleanerIdle() { return cleaner.Step() == 0 && !tmMBCleaner.Enabled(); }

  // The words of every timed row of a log, one entry a row, with the markup taken out
  // ("Connected to POP3 server - Success").
  static std::vector<std::string> Rows(const ActivityLog& log);

  WindowHarness& h;
  WindowContext& context;
  Form form;
  TextBox& pop3_server;
  TextBox& smtp_server;
  TextBox& user;
  TextBox& password;
  Label& test_button;
  HtmlView& edht;
  TextBox& cleaner_server;
  TextBox& cleaner_user;
  TextBox& cleaner_password;
  Label& cleaner_button;
  Frame& frMB;
  HtmlView& cdht;
  ListView& ls;
  Label& messages_caption;
  TextBox& txtMSGAmount;
  Label& size_caption;
  TextBox& txtTotalMSGSize;
  Frame& frSL;
  PushButton& cmdEmailBack;
  Timer& tmETest;
  Timer& tmMBCleaner;
  HtmlViewPage edht_page;
  HtmlViewPage cdht_page;
  ActivityLog test_log;
  ActivityLog cleaner_log;
  CSocket ws;
  MailLink link;
  MailAccountTest test;
  MailboxCleaner cleaner;
  std::string receive_buffer;
  std::size_t scanned = 0;  // where the search for the next CR LF goes on
  long ticks = 0;  // of either tool's timer
  // CPU time of this thread spent in the tools' own work: their ticks and the received data, cut
  // into lines and handled (the loop's waiting for the next event is not in it).
  double tool_cpu_seconds = 0;

 private:
  void DataArrived();
  void SocketError(const std::string& description);
  void Tick(Timer& timer) override;  // FormEvents
};

}  // namespace kx::test
