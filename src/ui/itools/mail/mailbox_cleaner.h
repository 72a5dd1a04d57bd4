#pragma once
// The mailbox cleaner: logs into the POP3 server, lists every message with its size and first header
// lines without downloading it, keeps the connection alive while the user marks messages, deletes
// the marked ones and lists the mailbox afresh. A step machine advanced by the window's 100 ms timer
// "tmMBCleaner"; a step that sends a command stops the timer and the reply starts it again.

#include <cstddef>
#include <string>
#include <vector>

#include "ui/itools/mail_tool.h"

namespace kx {

class MailboxCleaner final : public MailTool {
 public:
  static constexpr int kLinePauseMs = 100;
  // Waiting ticks between two NOOPs that keep the connection open.
  static constexpr int kKeepAliveTicks = 50;

  explicit MailboxCleaner(const MailToolContext& context);

  // Button 20: log in, cancel the login, or delete the marked messages; button 21: mark every
  // row, or none when all are marked.
  void ButtonPressed(int button) override;
  void TimerTicked() override;
  // A line the POP3 server sent, while the cleaner holds the socket.
  void LineReceived(const std::string& line) override;
  // After any socket error, whoever held the socket.
  void SocketFailed() override;
  // "Back": leave the mailbox.
  void Clicked(Control& control) override;

 private:
  void Press();
  void SelectAll();
  void Back();
  // Switches between the login view and the message list.
  void SetListView(bool on);
  void Row(const std::string& message) { log_.AddTimedRow(message); }
  void StartTimer() { timer_.SetEnabled(true); }
  void StopTimer() { timer_.SetEnabled(false); }
  void Send(const std::string& command);
  void ShowLog();
  // A progress row under `key` at `percent_text`, moved to the end of the log.
  void BeginProgress(const char* words, const char* key);
  void Progress(const char* key, const std::string& percent_text);
  // The dialogue cannot go on: a failure row, the connection closed, the cleaner stopping.
  void GiveUp(const std::string& words);
  bool TakeListEntry(const std::string& line);
  void TakeHeaderLine(const std::string& line);
  void HandleReply(const std::string& line);
  std::size_t RowCount() const { return list_.Rows().size(); }

  WindowContext& services_;
  MailSocket& socket_;
  MailState& state_;
  ActivityLog& log_;
  Timer& timer_;
  const Timer& test_timer_;       // the account test's, which holds the socket while it runs
  int& step_;                     // the window's CleanerStep
  const TextBox& server_;         // txtInput(12), host or host:port
  const TextBox& user_;           // txtInput(13)
  const TextBox& password_;       // txtInput(14)
  Label& button_;                 // lblButtons(20): "Login" / "Cancel Login" / "Delete"
  Frame& login_group_;            // frMB
  HtmlView& log_view_;            // cdht
  ListView& list_;                // ls: Size, Subject, From, To, Date
  TextBox& message_count_text_;   // txtMSGAmount
  TextBox& total_size_text_;      // txtTotalMSGSize
  std::vector<Control*> totals_;  // both totals and their two captions
  Frame& select_group_;           // frSL, with "Select All"
  PushButton& back_;              // cmdEmailBack
  long message_count_ = 0;
  long mailbox_bytes_ = 0;
  bool list_capture_ = false;
  bool header_capture_ = false;
  std::size_t item_index_ = 0;
  std::string progress_row_;
  bool delete_running_ = false;
  bool relist_after_delete_ = false;
  int keep_alive_ticks_ = 0;
};

}  // namespace kx
