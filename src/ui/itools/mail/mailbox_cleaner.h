#pragma once
// The mailbox cleaner: logs into the POP3 server, lists every message with its size and first header
// lines without downloading it, keeps the connection alive while the user marks messages, deletes
// the marked ones and lists the mailbox afresh. A step machine advanced by the panel's 100 ms timer;
// a step that sends a command stops the timer and the reply starts it again.

#include <string>
#include <vector>

#include "log/activity_log.h"
#include "ui/chrome/window_context.h"
#include "ui/forms/form.h"
#include "ui/itools/mail/mail_link.h"

namespace kx {

// The controls of the cleaner's panel on the window that hosts it.
struct CleanerControls {
  const TextBox& server;     // txtInput(12), host or host:port
  const TextBox& user;       // txtInput(13)
  const TextBox& password;   // txtInput(14)
  Label& button;             // lblButtons(20): "Login" / "Cancel Login" / "Delete"
  Frame& login_group;        // frMB
  HtmlView& log_view;        // cdht
  ListView& list;            // ls: Size, Subject, From, To, Date
  TextBox& message_count;    // txtMSGAmount
  TextBox& total_size;       // txtTotalMSGSize
  std::vector<Control*> totals;  // both totals and their two captions
  Frame& select_group;       // frSL, with "Select All"
  PushButton& back;          // cmdEmailBack
  Timer& timer;              // tmMBCleaner
  ActivityLog& log;          // the log shown in cdht
};

class MailboxCleaner {
 public:
  static constexpr int kTimerMs = 100;
  static constexpr int kLinePauseMs = 100;
  // Waiting ticks between two NOOPs that keep the connection open.
  static constexpr int kKeepAliveTicks = 50;

  MailboxCleaner(WindowContext& context, MailLink& link, CleanerControls controls);

  // Button 20: log in, cancel the login, or delete the marked messages.
  void Press();
  // Button 21: mark every row, or none when all are marked.
  void SelectAll();
  // "Back": leave the mailbox.
  void Back();
  void Tick();
  // A line the POP3 server sent, while the cleaner holds the socket.
  void HandleLine(const std::string& line);
  // The window's socket error, while the cleaner holds the socket.
  void SocketFailed(const std::string& description);
  // After any socket error, whoever held the socket: a running cleaner goes back to the login
  // view, and the next line (a late reply on the closed connection) is dropped.
  void AfterSocketError();
  // Switches between the login view and the message list.
  void SetListView(bool on);

  int Step() const { return step_; }
  bool ListShown() const { return list_shown_; }

 private:
  void Row(const std::string& message) { controls_.log.AddTimedRow(message); }
  void StartTimer() { controls_.timer.SetEnabled(true); }
  void StopTimer() { controls_.timer.SetEnabled(false); }
  bool Send(const std::string& command);
  void ShowLog();
  // A progress row under `key` at `percent_text`, moved to the end of the log.
  void BeginProgress(const char* words, const char* key);
  void Progress(const char* key, const std::string& percent_text);
  // The dialogue cannot go on: a failure row, the connection closed, the cleaner stopping.
  void GiveUp(const std::string& words);
  bool TakeListEntry(const std::string& line);
  void TakeHeaderLine(const std::string& line);
  void HandleReply(const std::string& line);
  std::size_t RowCount() const { return controls_.list.Rows().size(); }

  WindowContext& context_;
  MailLink& link_;
  CleanerControls controls_;
  int step_ = 0;
  long message_count_ = 0;
  long mailbox_bytes_ = 0;
  bool list_capture_ = false;
  bool header_capture_ = false;
  std::size_t item_index_ = 0;
  std::string progress_row_;
  bool delete_running_ = false;
  bool relist_after_delete_ = false;
  int keep_alive_ticks_ = 0;
  bool list_shown_ = false;
  bool skip_next_line_ = false;
};

}  // namespace kx
