/*
 * Runs a POP3 session as a numbered step machine. Each timer tick raises step_ by one and runs
 * that step. A step that sends a command stops the timer, and HandleReply starts it again when the
 * server answers, so commands and replies alternate. LineReceived sends each line to the LIST
 * capture, the TOP header capture or the reply rules. A step that sets step_ to N makes the next
 * tick run N + 1, and -1 leads to the stop at step 0. Press and Back only choose a step and start
 * the timer.
 */
#include "ui/itools/mail/mailbox_cleaner.h"

#include <chrono>

#include "log/log_rows.h"
#include "net/csocket.h"
#include "ui/itools/itools_buttons.h"
#include "ui/itools/mail/mail_messages.h"
#include "ui/itools/mail/mailbox_text.h"
#include "ui/itools/mail/pop3_text.h"
#include "ui/itools/tool_boxes.h"

namespace kx {
namespace {

// Keys of the three progress rows in the log, so each Progress call rewrites the same row instead
// of adding one.
constexpr char kListKey[] = "px1";
constexpr char kHeadersKey[] = "px2";
constexpr char kDeleteKey[] = "px3";

}  // namespace

// step_ refers into the shared MailState, so the current step outlives this object and the window
// sees it. totals_ gathers the two total fields and their captions so SetListView can show or hide
// all four together.
MailboxCleaner::MailboxCleaner(const MailToolContext& context)
    : services_(context.services),
      socket_(context.socket),
      state_(context.state),
      log_(context.log),
      timer_(context.timer),
      test_timer_(context.form.GetTimer("tmETest")),
      step_(context.state.cleaner_step),
      server_(context.form.Get<TextBox>("txtInput", 12)),
      user_(context.form.Get<TextBox>("txtInput", 13)),
      password_(context.form.Get<TextBox>("txtInput", 14)),
      button_(context.form.Get<Label>("lblButtons", itools::kLogin)),
      login_group_(context.form.Get<Frame>("frMB")),
      log_view_(context.form.Get<HtmlView>("cdht")),
      list_(context.form.Get<ListView>("ls")),
      message_count_text_(context.form.Get<TextBox>("txtMSGAmount")),
      total_size_text_(context.form.Get<TextBox>("txtTotalMSGSize")),
      totals_{&context.form.Get<Label>("lblTotals", 0), &message_count_text_, &context.form.Get<Label>("lblTotals", 1),
              &total_size_text_},
      select_group_(context.form.Get<Frame>("frSL")),
      back_(context.form.Get<PushButton>("cmdEmailBack")) {}

void MailboxCleaner::Send(const std::string& command) {
  socket_.SendData(CommandLine(command));
}

void MailboxCleaner::ButtonPressed(int button) {
  if (button == itools::kLogin) Press();
  if (button == itools::kSelectAll) SelectAll();
}

void MailboxCleaner::Clicked(Control& control) {
  if (control.Is("cmdEmailBack")) Back();
}

void MailboxCleaner::ShowLog() {
  log_view_.SetVisible(true);
  list_.SetVisible(false);
}

// state_.list_shown records which view is up; Press reads it to tell a cancel from a delete.
void MailboxCleaner::SetListView(bool on) {
  state_.list_shown = on;
  list_.SetVisible(on);
  login_group_.SetVisible(!on);
  for (Control* total : totals_) total->SetVisible(on);
  if (on) SelectAll();  // every row is new, so this marks them all
  select_group_.SetVisible(on);
  button_.SetText(on ? kDeleteCaption : kCancelLoginCaption);
}

// Toggles: marks every row unless all are already marked, in which case it unmarks them. An empty
// list counts as all marked, so the call clears.
void MailboxCleaner::SelectAll() {
  bool all_marked = true;
  for (const auto& row : list_.Rows()) all_marked = all_marked && row.checked;
  list_.SetAllChecked(!all_marked);
}

void MailboxCleaner::Press() {
  MessageBoxes& boxes = services_.app.Boxes();
  // Idle: after the checks, step_ 0 with the timer started makes the first tick run step 1, the
  // start of a login.
  if (step_ == 0) {
    ShowLog();
    if (server_.Text().empty()) {
      ShowInformation(boxes, "Please specify a POP3 server before beginning the test !!");
      return;
    }
    // Both would talk over the one socket.
    if (MailToolInUse(state_.test_step, test_timer_)) {
      ShowInformation(boxes, kTestBusyMessage);
      return;
    }
    step_ = 0;
    StartTimer();
    button_.SetText(kCancelLoginCaption);
    return;
  }
  // Logging in, or logged in without the list on screen: the press cancels. Step -1 makes the next
  // tick run step 0, the stop, and skip_next_line drops the next line that arrives.
  if (!state_.list_shown) {
    ShowLog();
    socket_.CloseSocket();
    state_.skip_next_line = true;
    step_ = -1;
    StartTimer();
    return;
  }
  // With the list shown the press deletes. A second press while a deletion runs is ignored.
  if (delete_running_) return;
  bool any_marked = false;
  for (const auto& row : list_.Rows()) any_marked = any_marked || row.checked;
  if (!any_marked) {
    ShowInformation(boxes, "Please select some messages first.");
    return;
  }
  ShowLog();
  delete_running_ = true;
  // The next tick runs step 13, which starts marking the checked rows.
  step_ = 12;
  StartTimer();
}

// The next tick runs step 15, which sends QUIT and returns to the login view when no relist is
// pending.
void MailboxCleaner::Back() {
  step_ = 14;
  StartTimer();
  back_.SetVisible(false);
  ShowLog();
}

void MailboxCleaner::SocketFailed() {
  // An idle cleaner keeps its login view and "Login": the error was the account test's.
  if (step_ == 0) return;
  SetListView(false);
  // The failure row is in the log: a cleaner that showed its list shows the log again.
  ShowLog();
}

void MailboxCleaner::BeginProgress(const char* words, const char* key) {
  progress_row_ = log_.TimedRow(ProgressMessage(words));
  Progress(key, "0%");
}

void MailboxCleaner::Progress(const char* key, const std::string& percent_text) {
  log_.ReplaceKeyedRow(FillProgress(progress_row_, percent_text), key);
  log_.Render();
}

// Ending both captures sends any later lines to the reply rules. Step -1 with the timer running
// makes the next tick stop the cleaner at step 0.
void MailboxCleaner::GiveUp(const std::string& words) {
  Row(FailureMessage(words));
  log_.Render();
  list_capture_ = false;
  header_capture_ = false;
  socket_.CloseSocket();
  state_.skip_next_line = true;
  step_ = -1;
  StartTimer();
}

// Steps that wait for a reply stop the timer. The others leave it running, so the following step
// runs on the next tick.
void MailboxCleaner::TimerTicked() {
  ++step_;
  switch (step_) {
    // Every stop lands here from step_ -1, and the socket is handed back to the other mail tools.
    case 0:
      delete_running_ = false;
      Row(PlainMessage("Mailbox Cleaner Stopped"));
      log_.Render();
      button_.SetText(kLoginCaption);
      StopTimer();
      state_.cleaner_owns_socket = false;
      break;
    // Clears the login state left by an earlier run. A reconnect after a refused login sets step_
    // 1 and so jumps to step 2, keeping user_pass_fallback set.
    case 1:
      state_.skip_next_line = false;
      state_.user_pass_fallback = false;
      log_.AddSpacer();
      Row(PlainMessage("Mailbox Cleaner Started"));
      log_.Render();
      TakeHostAndPort(server_.Text(), state_.pop3_host, state_.pop3_port);
      break;
    case 2:
      Row(PlainMessage("Connecting to POP3 Server"));
      log_.Render();
      // The greeting's +OK is handled at step 2 and restarts the timer.
      StopTimer();
      socket_.CloseSocket();
      state_.cleaner_owns_socket = true;
      socket_.Connect(state_.pop3_host, state_.pop3_port);
      break;
    case 3:
      Row(PlainMessage("Verifying Username and Password"));
      log_.Render();
      // With APOP the timer keeps running, so step 4 follows at once with no USER round trip.
      if (state_.LogsInByApop()) break;  // step 4 sends APOP
      StopTimer();
      Send(UserCommand(user_.Text()));
      break;
    case 4:
      StopTimer();
      if (state_.LogsInByApop()) {
        Send(ApopCommand(user_.Text(), state_.apop_timestamp, password_.Text()));
      } else {
        Send(PassCommand(password_.Text()));
      }
      break;
    // Reached after the login reply. A socket that is no longer connected means the server dropped
    // it, so the login is retried from step 2 with user_pass_fallback set.
    case 5:
      if (socket_.State() == kStateConnected) {
        StopTimer();
        Send("STAT");
        Row(PlainMessage("Determining number of messages"));
        log_.Render();
      } else {
        Row(PlainMessage("Server Disconnected Unexpectedly"));
        log_.Render();
        state_.user_pass_fallback = true;
        step_ = 1;
        socket_.CloseSocket();
      }
      break;
    case 6:
      // A non-empty mailbox goes on to step 7 on the next tick; an empty one quits and stops
      // through step 0.
      if (message_count_ != 0) break;
      Row(PlainMessage("Not continuing as no messages were found"));
      log_.Render();
      Send("QUIT");
      socket_.CloseSocket();
      step_ = -1;
      state_.skip_next_line = true;
      break;
    case 7:
      BeginProgress("Downloading list of messages", kListKey);
      // A refused LIST must not leave the rows of an earlier listing to fetch headers for.
      list_.ClearRows();
      // The +OK to LIST starts the list capture. The timer stays stopped until TakeListEntry has
      // read message_count_ entries.
      Send("LIST");
      StopTimer();
      break;
    case 8:
      BeginProgress("Downloading message headers", kHeadersKey);
      // item_index_ counts the TOP requests; step 9 raises it before each one, so it is 1-based
      // there.
      item_index_ = 0;
      // A LIST that the server refused leaves nothing to fetch headers for.
      if (RowCount() == 0) GiveUp("The server did not list its messages");
      break;
    case 9: {
      ++item_index_;
      // Example: with 4 rows, the third request shows 100 / 4 * 3 = 75.
      Progress(kHeadersKey, PercentText(100.0 / static_cast<double>(RowCount()) * static_cast<double>(item_index_)));
      // Asks for the header and one body line of the row's message number, which is held in its
      // tag.
      Send("TOP " + list_.Rows()[item_index_ - 1].tag + " 1");
      StopTimer();
      const Rect& count = message_count_text_.Bounds();
      const Rect& back = back_.Bounds();
      // Beside the count with a button's usual gap, centred on the field's height.
      constexpr int kGap = 6;
      // Example: a field at top 100 with height 20 and a button of height 26 give top 100 - (26 -
      // 20) / 2 = 97.
      back_.Move(count.right + kGap, count.top - (back.Height() - count.Height()) / 2, back.Width(), back.Height());
      back_.SetVisible(true);
      break;
    }
    case 10:
      // Lowering step_ by 2 makes the next tick run step 9 for the next row; after the last row,
      // step 11 follows.
      if (item_index_ < RowCount()) step_ -= 2;
      break;
    case 11:
      SetListView(true);
      Row(SuccessMessage("Downloading of message headers complete"));
      Row(PlainMessage("Cleaner is ready and waiting"));
      log_.Render();
      list_.SetVisible(true);
      log_view_.SetVisible(false);
      break;
    case 12:
      // Idle waiting: each tick up to kKeepAliveTicks steps back to 12, so the 51st tick sends a
      // NOOP with the timer stopped. The NOOP's +OK sets step_ 11, so idling resumes.
      if (++keep_alive_ticks_ > kKeepAliveTicks) {
        keep_alive_ticks_ = 0;
        Send("NOOP");
        StopTimer();
      } else {
        --step_;
      }
      break;
    case 13:
      // Reached from Press, which set step_ 12 so this tick runs 13.
      BeginProgress("Marking messages for deletion", kDeleteKey);
      item_index_ = 0;
      break;
    case 14:
      // Walks the rows 1-based. Past the last row, step_ 14 makes the next tick run step 15 with a
      // relist pending.
      ++item_index_;
      if (item_index_ > RowCount()) {
        relist_after_delete_ = true;
        step_ = 14;
        break;
      }
      Progress(kDeleteKey,
               std::to_string(RoundedPercent(static_cast<long>(item_index_), static_cast<long>(RowCount()))) + "%");
      // Back to 13, so the next tick handles the next row: at once for an unmarked row, or after
      // the DELE reply restarts the timer.
      --step_;
      if (list_.Rows()[item_index_ - 1].checked) {
        Send("DELE " + list_.Rows()[item_index_ - 1].tag);
        StopTimer();
      }
      break;
    case 15:
      Row(PlainMessage("Deleting Messages"));
      log_.Render();
      // The server carries out the DELE marks when it gets QUIT.
      if (socket_.State() != kStateClosed) {
        Send("QUIT");
        socket_.CloseSocket();
      }
      SetListView(false);
      // With a relist pending, step_ 1 and the running timer make the next tick reconnect at step
      // 2; otherwise the cleaner goes back to idle.
      step_ = 1;
      delete_running_ = false;
      if (relist_after_delete_) {
        relist_after_delete_ = false;  // the timer keeps running: log in and list afresh
      } else {
        StopTimer();
        button_.SetText(kLoginCaption);
        step_ = 0;
        state_.cleaner_owns_socket = false;
      }
      break;
    default: break;
  }
}

// skip_next_line drops one line after a deliberate close. Lines outside both captures wait
// kLinePauseMs before the reply rules.
void MailboxCleaner::LineReceived(const std::string& line) {
  if (state_.skip_next_line) {
    state_.skip_next_line = false;
    return;
  }
  if (list_capture_) {
    // An entry that does not complete the list stops here. The completing entry also goes on to
    // HandleReply, which restarts the timer.
    if (!TakeListEntry(line)) return;
  } else if (header_capture_) {
    // A lone "." cannot be a header line: the reply ended without the empty line after the header.
    if (!line.empty() && line != ".") {
      TakeHeaderLine(line);
      return;
    }
    // The line that ends the header capture goes on to HandleReply, which restarts the timer for
    // step 10.
    header_capture_ = false;
  } else {
    services_.clock.Sleep(std::chrono::milliseconds(kLinePauseMs));
  }
  HandleReply(line);
}

// True when the list is complete and the line goes on to the reply rules.
bool MailboxCleaner::TakeListEntry(const std::string& line) {
  // A line that is not "number bytes", the closing "." included, means fewer entries came than
  // STAT counted.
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
  row.texts[0] = SizeText(entry->bytes, services_.number_format.DecimalSeparator());
  list_.AddRow(std::move(row));
  // Example: 2 of 3 entries shows 67%.
  Progress(kListKey, std::to_string(RoundedPercent(static_cast<long>(item_index_), message_count_)) + "%");
  // Only the entry whose count equals STAT's ends the capture.
  if (static_cast<long>(item_index_) != message_count_) return false;
  Row(SuccessMessage("Downloading of list complete"));
  log_.Render();
  list_capture_ = false;
  return true;
}

void MailboxCleaner::TakeHeaderLine(const std::string& line) {
  const auto header = HeaderColumn(line);
  // Lines that are not one of the four headers, or that arrive while item_index_ names no row, are
  // dropped. A repeated header overwrites its column.
  if (!header || item_index_ == 0 || item_index_ > RowCount()) return;
  list_.SetRowText(item_index_ - 1, static_cast<std::size_t>(header->column), header->value);
}

// Only +OK and -ERR lines act by step. Every path except the two capture starts and GiveUp ends by
// starting the timer, which moves the machine on.
void MailboxCleaner::HandleReply(const std::string& line) {
  if (IsOkReply(line)) {
    switch (step_) {
      case 2:
        Row(SuccessMessage("Connected to POP3 server"));
        // An empty timestamp means this server offers no APOP.
        state_.apop_timestamp = GreetingTimestamp(line);
        Row(PlainMessage(state_.apop_timestamp.empty() ? "Server Supports Simple Authentication"
                                                       : "Server Supports Enhanced Authentication"));
        log_.Render();
        break;
      case 4:
        Row(SuccessMessage("Username and Password Accepted"));
        log_.Render();
        break;
      case 5: {
        const auto size = ParseStatReply(line);
        if (!size) {
          GiveUp("The number of messages could not be determined");
          return;
        }
        message_count_ = size->messages;
        mailbox_bytes_ = size->bytes;
        const char separator = services_.number_format.DecimalSeparator();
        message_count_text_.SetText(std::to_string(message_count_));
        total_size_text_.SetText(SizeText(mailbox_bytes_, separator));
        Row(SuccessMessage("Number of messages determined - " + std::to_string(message_count_) + " (" +
                           SizeNumberText(mailbox_bytes_, separator) + "KB )"));
        log_.Render();
        break;
      }
      case 7:
        // The timer stays stopped and TakeListEntry ends the capture. The rows are cleared again
        // so that no entry from an earlier listing mixes in.
        list_capture_ = true;
        item_index_ = 0;
        list_.ClearRows();
        return;
      case 9: header_capture_ = true; return;
      case 12:
        // A keep-alive answered after "Delete" was pressed must not send the cleaner back to waiting.
        if (!delete_running_) step_ = 11;
        break;
      default: break;
    }
  }
  if (IsErrReply(line)) {
    // A refused USER stops the cleaner through step 0.
    if (step_ == 3) {
      Row(FailureMessage("Username was rejected"));
      log_.Render();
      socket_.CloseSocket();
      state_.skip_next_line = true;
      step_ = -1;
    } else if (step_ == 4) {
      // The first refused password, by APOP or PASS, only sets user_pass_fallback and reconnects
      // from step 2. A second refusal stops the cleaner.
      if (state_.user_pass_fallback) {
        Row(FailureMessage("Password was rejected"));
        if (SaysLocked(line)) Row(PlainMessage("Authentication failed because mailbox is locked."));
        log_.Render();
        socket_.CloseSocket();
        state_.skip_next_line = true;
        step_ = -1;
      } else {
        state_.user_pass_fallback = true;
        socket_.CloseSocket();
        step_ = 1;
      }
    }
  }
  StartTimer();
}

}  // namespace kx
