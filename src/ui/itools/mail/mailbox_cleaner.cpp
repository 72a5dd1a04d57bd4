#include "ui/itools/mail/mailbox_cleaner.h"

#include <chrono>

#include "log/log_rows.h"
#include "net/socket_error.h"
#include "platform/message_box.h"
#include "startup/start_sequence.h"
#include "ui/itools/mail/mail_messages.h"
#include "ui/itools/mail/mailbox_text.h"
#include "ui/itools/mail/pop3_text.h"

namespace kx {
namespace {

constexpr char kListKey[] = "px1";
constexpr char kHeadersKey[] = "px2";
constexpr char kDeleteKey[] = "px3";

}  // namespace

MailboxCleaner::MailboxCleaner(WindowContext& context, MailLink& link, CleanerControls controls)
    : context_(context), link_(link), controls_(std::move(controls)) {}

bool MailboxCleaner::Send(const std::string& command) {
  try {
    link_.ws.SendData(SocketValue(CommandLine(command)));
    return true;
  } catch (const SocketError& error) {
    if (link_.report_socket_error) link_.report_socket_error(error.Description());
    return false;
  }
}

void MailboxCleaner::ShowLog() {
  controls_.log_view.SetVisible(true);
  controls_.list.SetVisible(false);
}

void MailboxCleaner::SetListView(bool on) {
  list_shown_ = on;
  controls_.list.SetVisible(on);
  controls_.login_group.SetVisible(!on);
  for (Control* total : controls_.totals) total->SetVisible(on);
  if (on) SelectAll();  // every row is new, so this marks them all
  controls_.select_group.SetVisible(on);
  controls_.button.SetText(on ? kDeleteCaption : kCancelLoginCaption);
}

void MailboxCleaner::SelectAll() {
  bool all_marked = true;
  for (const auto& row : controls_.list.Rows()) all_marked = all_marked && row.checked;
  controls_.list.SetAllChecked(!all_marked);
}

void MailboxCleaner::Press() {
  auto& boxes = context_.app.Boxes();
  if (step_ == 0) {
    ShowLog();
    if (controls_.server.Text().empty()) {
      boxes.Show("Please specify a POP3 server before beginning the test !!", kApplicationTitle,
                 kMbOk | kMbIconInformation | kMbSetForeground);
      return;
    }
    if (link_.running == MailTool::kAccountTest) {
      boxes.Show(kTestBusyMessage, kApplicationTitle, kMbOk | kMbIconInformation | kMbSetForeground);
      return;
    }
    link_.running = MailTool::kCleaner;
    step_ = 0;
    StartTimer();
    controls_.button.SetText(kCancelLoginCaption);
    return;
  }
  if (!list_shown_) {
    ShowLog();
    link_.ws.CloseSocket();
    skip_next_line_ = true;
    step_ = -1;
    StartTimer();
    return;
  }
  if (delete_running_) return;
  bool any_marked = false;
  for (const auto& row : controls_.list.Rows()) any_marked = any_marked || row.checked;
  if (!any_marked) {
    boxes.Show("Please select some messages first.", kApplicationTitle, kMbOk | kMbIconInformation | kMbSetForeground);
    return;
  }
  ShowLog();
  delete_running_ = true;
  step_ = 12;
  StartTimer();
}

void MailboxCleaner::Back() {
  step_ = 14;
  StartTimer();
  controls_.back.SetVisible(false);
  ShowLog();
}

void MailboxCleaner::SocketFailed(const std::string& description) {
  Row(FailureMessage(SocketErrorWords(description)));
  controls_.log.Render();
  step_ = -1;
}

void MailboxCleaner::AfterSocketError() {
  // An idle cleaner keeps its login view and "Login": the error was the account test's.
  if (step_ != 0) SetListView(false);
  skip_next_line_ = true;
}

void MailboxCleaner::BeginProgress(const char* words, const char* key) {
  progress_row_ = controls_.log.TimedRow(ProgressMessage(words));
  Progress(key, "0%");
}

void MailboxCleaner::Progress(const char* key, const std::string& percent_text) {
  controls_.log.ReplaceKeyedRow(FillProgress(progress_row_, percent_text), key);
  controls_.log.Render();
}

void MailboxCleaner::GiveUp(const std::string& words) {
  Row(FailureMessage(words));
  controls_.log.Render();
  list_capture_ = false;
  header_capture_ = false;
  link_.ws.CloseSocket();
  skip_next_line_ = true;
  step_ = -1;
  StartTimer();
}

void MailboxCleaner::Tick() {
  ++step_;
  auto& log = controls_.log;
  switch (step_) {
    case 0:
      delete_running_ = false;
      Row(PlainMessage("Mailbox Cleaner Stopped"));
      log.Render();
      controls_.button.SetText(kLoginCaption);
      StopTimer();
      link_.cleaner_owns_socket = false;
      if (link_.running == MailTool::kCleaner) link_.running = MailTool::kNone;
      break;
    case 1:
      skip_next_line_ = false;
      link_.user_pass_fallback = false;
      log.AddSpacer();
      Row(PlainMessage("Mailbox Cleaner Started"));
      log.Render();
      TakeHostAndPort(controls_.server.Text(), link_.pop3_host, link_.pop3_port);
      break;
    case 2:
      Row(PlainMessage("Connecting to POP3 Server"));
      log.Render();
      StopTimer();
      link_.ws.CloseSocket();
      link_.cleaner_owns_socket = true;
      try {
        link_.ws.Connect(link_.pop3_host, link_.pop3_port);
      } catch (const SocketError& error) {
        if (link_.report_socket_error) link_.report_socket_error(error.Description());
      }
      break;
    case 3:
      Row(PlainMessage("Verifying Username and Password"));
      log.Render();
      if (!link_.apop_timestamp.empty() && !link_.user_pass_fallback) break;  // step 4 sends APOP
      StopTimer();
      Send(UserCommand(controls_.user.Text()));
      break;
    case 4:
      StopTimer();
      if (!link_.apop_timestamp.empty() && !link_.user_pass_fallback) {
        Send(ApopCommand(controls_.user.Text(), link_.apop_timestamp, controls_.password.Text()));
      } else {
        Send(PassCommand(controls_.password.Text()));
      }
      break;
    case 5:
      if (link_.ws.State() == kStateConnected) {
        StopTimer();
        Send("STAT");
        Row(PlainMessage("Determining number of messages"));
        log.Render();
      } else {
        Row(PlainMessage("Server Disconnected Unexpectedly"));
        log.Render();
        link_.user_pass_fallback = true;
        step_ = 1;
        link_.ws.CloseSocket();
      }
      break;
    case 6:
      if (message_count_ != 0) break;
      Row(PlainMessage("Not continuing as no messages were found"));
      log.Render();
      Send("QUIT");
      link_.ws.CloseSocket();
      step_ = -1;
      skip_next_line_ = true;
      break;
    case 7:
      BeginProgress("Downloading list of messages", kListKey);
      Send("LIST");
      StopTimer();
      break;
    case 8:
      BeginProgress("Downloading message headers", kHeadersKey);
      item_index_ = 0;
      // A LIST that the server refused leaves nothing to fetch headers for.
      if (RowCount() == 0) GiveUp("The server did not list its messages");
      break;
    case 9: {
      ++item_index_;
      Progress(kHeadersKey, PercentText(100.0 / static_cast<double>(RowCount()) * static_cast<double>(item_index_)));
      Send("TOP " + controls_.list.Rows()[item_index_ - 1].tag + " 1");
      StopTimer();
      const Rect& count = controls_.message_count.Bounds();
      const Rect& back = controls_.back.Bounds();
      controls_.back.Move(count.right, count.top, back.Width(), back.Height());
      controls_.back.SetVisible(true);
      break;
    }
    case 10:
      if (item_index_ < RowCount()) step_ -= 2;
      break;
    case 11:
      SetListView(true);
      Row(SuccessMessage("Downloading of message headers complete"));
      Row(PlainMessage("Cleaner is ready and waiting"));
      log.Render();
      controls_.list.SetVisible(true);
      controls_.log_view.SetVisible(false);
      break;
    case 12:
      if (++keep_alive_ticks_ > kKeepAliveTicks) {
        keep_alive_ticks_ = 0;
        Send("NOOP");
        StopTimer();
      } else {
        --step_;
      }
      break;
    case 13:
      BeginProgress("Marking messages for deletion", kDeleteKey);
      item_index_ = 0;
      break;
    case 14:
      ++item_index_;
      if (item_index_ > RowCount()) {
        relist_after_delete_ = true;
        step_ = 14;
        break;
      }
      Progress(kDeleteKey, std::to_string(RoundedPercent(static_cast<long>(item_index_), static_cast<long>(RowCount()))) + "%");
      --step_;
      if (controls_.list.Rows()[item_index_ - 1].checked) {
        Send("DELE " + controls_.list.Rows()[item_index_ - 1].tag);
        StopTimer();
      }
      break;
    case 15:
      Row(PlainMessage("Deleting Messages"));
      log.Render();
      if (link_.ws.State() != kStateClosed) {
        Send("QUIT");
        link_.ws.CloseSocket();
      }
      SetListView(false);
      step_ = 1;
      delete_running_ = false;
      if (relist_after_delete_) {
        relist_after_delete_ = false;  // the timer keeps running: log in and list afresh
      } else {
        StopTimer();
        controls_.button.SetText(kLoginCaption);
        step_ = 0;
        link_.cleaner_owns_socket = false;
        if (link_.running == MailTool::kCleaner) link_.running = MailTool::kNone;
      }
      break;
    default:
      break;
  }
}

void MailboxCleaner::HandleLine(const std::string& line) {
  if (skip_next_line_) {
    skip_next_line_ = false;
    return;
  }
  if (list_capture_) {
    if (!TakeListEntry(line)) return;
  } else if (header_capture_) {
    // A lone "." cannot be a header line: the reply ended without the empty line after the header.
    if (!line.empty() && line != ".") {
      TakeHeaderLine(line);
      return;
    }
    header_capture_ = false;
  } else {
    context_.clock.Sleep(std::chrono::milliseconds(kLinePauseMs));
  }
  HandleReply(line);
}

// True when the list is complete and the line goes on to the reply rules.
bool MailboxCleaner::TakeListEntry(const std::string& line) {
  const auto entry = ParseListEntry(line);
  if (!entry) {
    // The list ended (or broke off) before the count STAT gave.
    GiveUp("The list of messages ended early");
    return false;
  }
  ++item_index_;
  ListRow row;
  row.tag = std::to_string(entry->number);
  row.key = 'K' + row.tag;
  row.texts.assign(kMessageColumns, std::string());
  row.texts[0] = SizeText(entry->bytes, context_.number_format.DecimalSeparator());
  controls_.list.AddRow(std::move(row));
  Progress(kListKey, std::to_string(RoundedPercent(static_cast<long>(item_index_), message_count_)) + "%");
  if (static_cast<long>(item_index_) != message_count_) return false;
  Row(SuccessMessage("Downloading of list complete"));
  controls_.log.Render();
  list_capture_ = false;
  return true;
}

void MailboxCleaner::TakeHeaderLine(const std::string& line) {
  const auto header = HeaderColumn(line);
  if (!header || item_index_ == 0 || item_index_ > RowCount()) return;
  controls_.list.SetRowText(item_index_ - 1, static_cast<std::size_t>(header->column), header->value);
}

void MailboxCleaner::HandleReply(const std::string& line) {
  auto& log = controls_.log;
  if (IsOkReply(line)) {
    switch (step_) {
      case 2:
        Row(SuccessMessage("Connected to POP3 server"));
        link_.apop_timestamp = GreetingTimestamp(line);
        Row(PlainMessage(link_.apop_timestamp.empty() ? "Server Supports Simple Authentication"
                                                      : "Server Supports Enhanced Authentication"));
        log.Render();
        break;
      case 4:
        Row(SuccessMessage("Username and Password Accepted"));
        log.Render();
        break;
      case 5: {
        const auto size = ParseStatReply(line);
        if (!size) {
          GiveUp("The number of messages could not be determined");
          return;
        }
        message_count_ = size->messages;
        mailbox_bytes_ = size->bytes;
        const char separator = context_.number_format.DecimalSeparator();
        controls_.message_count.SetText(std::to_string(message_count_));
        controls_.total_size.SetText(SizeText(mailbox_bytes_, separator));
        Row(SuccessMessage("Number of messages determined - " + std::to_string(message_count_) + " (" +
                           SizeNumberText(mailbox_bytes_, separator) + "KB )"));
        log.Render();
        break;
      }
      case 7:
        list_capture_ = true;
        item_index_ = 0;
        controls_.list.ClearRows();
        return;
      case 9:
        header_capture_ = true;
        return;
      case 12:
        // A keep-alive answered after "Delete" was pressed must not send the cleaner back to waiting.
        if (!delete_running_) step_ = 11;
        break;
      default:
        break;
    }
  }
  if (IsErrReply(line)) {
    if (step_ == 3) {
      Row(FailureMessage("Username was rejected"));
      log.Render();
      link_.ws.CloseSocket();
      skip_next_line_ = true;
      step_ = -1;
    } else if (step_ == 4) {
      if (link_.user_pass_fallback) {
        Row(FailureMessage("Password was rejected"));
        if (SaysLocked(line)) Row(PlainMessage("Authentication failed because mailbox is locked."));
        log.Render();
        link_.ws.CloseSocket();
        skip_next_line_ = true;
        step_ = -1;
      } else {
        link_.user_pass_fallback = true;
        link_.ws.CloseSocket();
        step_ = 1;
      }
    }
  }
  StartTimer();
}

}  // namespace kx
