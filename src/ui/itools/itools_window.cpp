/*
 * Runs the Internet and Email Tools window. Every click on a button caption or picture, and every
 * Enter in a field, becomes an action number for RunAction. RunAction raises panels, shows error
 * pages, writes browser settings, clears the cache, or hands the press to one of two mail tools.
 * The window owns one socket, which both tools reach through WindowSocket. Arriving data is cut
 * into lines and passed to the tool that mail_.cleaner_owns_socket names, and a socket failure is
 * logged in that tool's log.
 */
#include "ui/itools/itools_window.h"

#include <algorithm>
#include <cstdint>
#include <limits>

#include "log/log_page.h"
#include "log/log_rows.h"
#include "net/socket_error.h"
#include "platform/run_in_steps.h"
#include "startup/config_reader.h"
#include "ui/chrome/tool_window_look.h"
#include "ui/chrome/window_table.h"
#include "ui/itools/browser_settings.h"
#include "ui/itools/cache_clearing.h"
#include "ui/itools/error_lookup.h"
#include "ui/itools/itools_layout.h"
#include "ui/itools/mail_account.h"
#include "ui/itools/tool_boxes.h"

namespace kx {

using namespace itools;

namespace {

constexpr char kConfigSection[] = "Internet and Email Tools";
constexpr int kTestTimerMs = 500;
constexpr int kCleanerTimerMs = 100;

// Enter in a field runs the action of the form it belongs to.
int EnterAction(int field) {
  // Fields 3 to 6 belong to the account test, 7 to 11 to the new account, and 14 is the cleaner's
  // password; the cleaner's server and username fields, 12 and 13, get -1.
  if (field == 0) return kLookupDunError;
  if (field == 1) return kLookupEmailError;
  if (field == 2) return kSetHomepage;
  if (field >= 3 && field <= 6) return kStartTest;
  if (field >= 7 && field <= 11) return kAddAccount;
  if (field == 14) return kLogin;
  return -1;
}

bool IsServerField(const Control& control) {
  return control.Name() == "txtInput" &&
         std::find(std::begin(kServerFields), std::end(kServerFields), control.Index()) != std::end(kServerFields);
}

// A host name's characters, ":" before a port where the field takes one, Backspace and Enter. The
// clipboard's own keys stay: what is pasted is not filtered, so pasting with the keyboard should
// work as pasting with the mouse does.
bool ServerFieldTakes(int field, char key) {
  // Fields 9 and 10, the new account's servers, refuse ":" where the other server fields take it.
  const bool takes_port = field != 9 && field != 10;
  constexpr char kCopy = 0x03, kPaste = 0x16, kCut = 0x18;
  return (key >= 'a' && key <= 'z') || (key >= 'A' && key <= 'Z') || (key >= '0' && key <= '9') || key == '-' ||
         key == '.' || (key == ':' && takes_port) || key == '\b' || key == '\r' || key == kCopy || key == kPaste ||
         key == kCut;
}

// The value is clamped to the 32-bit range before narrowing, so a configured number beyond it
// becomes the nearest bound instead of wrapping.
std::int32_t PortOf(long number) {
  return static_cast<std::int32_t>(
      std::clamp<long>(number, std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max()));
}

}  // namespace

// The socket as the mail tools reach it: an error the socket raises at once is reported as its
// asynchronous errors are, so that a tool never meets an exception.
class IToolsWindow::WindowSocket final : public MailSocket {
 public:
  explicit WindowSocket(IToolsWindow& window) : window_(window) {}

  void Connect(const std::string& host, std::int32_t port) override {
    // Every call that may throw goes through Guarded; CloseSocket and State only check that the
    // socket exists.
    Guarded([&](CSocket& ws) { ws.Connect(host, port); });
  }
  void SendData(const std::string& text) override {
    Guarded([&](CSocket& ws) { ws.SendData(SocketValue(text)); });
  }
  void CloseSocket() override {
    if (window_.ws_) window_.ws_->CloseSocket();
  }
  std::int32_t State() const override { return window_.ws_ ? window_.ws_->State() : kStateClosed; }

 private:
  template <class Call>
  void Guarded(Call call) {
    // With no socket, from a failed MakeSocket or after OnUnload, the stored reason is reported
    // through SocketFailed as an asynchronous error would be.
    if (!window_.ws_) {
      window_.SocketFailed(window_.no_socket_reason_);
      return;
    }
    try {
      call(*window_.ws_);
    } catch (const SocketError& error) {
      window_.SocketFailed(error.Description());
    }
  }

  IToolsWindow& window_;
};

// The comma expression adds the controls while designed_ is built, so they exist when test_view_
// and cleaner_view_ look up "edht" and "cdht". This holds only while designed_ is declared before
// the two views.
IToolsWindow::IToolsWindow(WindowContext& context)
    : ToolWindow(context, "frmITools", "Internet and Email Tools", InternetToolsChrome()),
      designed_((AddIToolsControls(form_), true)),
      test_view_(context, form_.Get<HtmlView>("edht"), HeadForLogControl("edht"), "Email test log"),
      cleaner_view_(context, form_.Get<HtmlView>("cdht"), HeadForLogControl("cdht"), "Mailbox cleaner log"),
      test_log_(test_view_.Log()),
      cleaner_log_(cleaner_view_.Log()),
      mail_socket_(std::make_unique<WindowSocket>(*this)) {
  chrome_.AddClosePair(kToolClosePlace, kToolClose);
  form_.AddTimer("tmETest", kTestTimerMs);
  form_.AddTimer("tmMBCleaner", kCleanerTimerMs);
  // The tools are made last, because their context refers to the socket wrapper, the logs and the
  // timers added just above.
  SetMailTool(MailSlot::kAccountTest, ProgramMailTool(MailSlot::kAccountTest));
  SetMailTool(MailSlot::kMailboxCleaner, ProgramMailTool(MailSlot::kMailboxCleaner));
}

// The tools go first: they refer to the socket wrapper and the logs.
IToolsWindow::~IToolsWindow() {
  account_test_.reset();
  mailbox_cleaner_.reset();
}

void IToolsWindow::SetMailTool(MailSlot slot, const MailToolMaker& make) {
  const bool test = slot == MailSlot::kAccountTest;
  auto& tool = test ? account_test_ : mailbox_cleaner_;
  // The old tool goes before the new one is made. An empty maker leaves the slot without a tool,
  // and every use of the two tools checks for that.
  tool.reset();
  if (!make) return;
  tool = make(MailToolContext{context_, form_, *mail_socket_, mail_, Log(slot),
                              form_.GetTimer(test ? "tmETest" : "tmMBCleaner")});
}

void IToolsWindow::OnLoad() {
  test_log_.Render();
  cleaner_log_.Render();
  MakeSocket();
  const ConfigReader config(context_.files, context_.values.ini_path);
  mail_.smtp_host = config.ReadTrimmed(kConfigSection, "DefaultSMTPServer");
  // The SMTP host fills the test's field 4, and the POP3 host fills both the test's field 3 and
  // the cleaner's field 12; the ports are kept only in mail_.
  Field(4).SetText(mail_.smtp_host);
  mail_.pop3_host = config.ReadTrimmed(kConfigSection, "DefaultPOP3Server");
  Field(3).SetText(mail_.pop3_host);
  Field(12).SetText(mail_.pop3_host);
  mail_.pop3_port = PortOf(config.ReadNumber(kConfigSection, "DefaultPOP3Port"));
  mail_.smtp_port = PortOf(config.ReadNumber(kConfigSection, "DefaultSMTPPort"));
}

bool IToolsWindow::OnQueryUnload() {
  // The checks run in this order and the first busy state found gives the warning; closing goes
  // ahead only when none is found.
  const char* refusal = nullptr;
  if (form_.Get<Label>("lblCache").Visible()) {
    refusal = "You cannot close Internet and Email Tools while the Cache is being cleared.";
  } else if (mail_.test_step != 0) {
    refusal = "You cannot close Internet and Email Tools while the Email Test is in progress.";
  } else if (mail_.cleaner_step != 0) {
    refusal = "You cannot close Internet and Email Tools while the Mailbox Cleaner is in use.";
  }
  if (refusal == nullptr) return true;
  ShowWarning(context_.app.Boxes(), refusal);
  return false;
}

void IToolsWindow::OnUnload() {
  ws_.reset();
}

void IToolsWindow::OnClick(Control& control) {
  // The Back button belongs only to the mailbox cleaner and is passed to it whole, with no action
  // number.
  if (control.Is("cmdEmailBack")) {
    if (mailbox_cleaner_) mailbox_cleaner_->Clicked(control);
    return;
  }
  // A click on the caption or on either picture of a pair presses its button.
  if (control.Name() == "lblButtons") {
    RunAction(control.Index());
  } else if (const int pair = PairOf(control); pair >= 0) {
    RunAction(pair);
  }
}

void IToolsWindow::OnTick(Timer& timer) {
  // Only these two timers are added, so any tick that is not tmETest's goes to the cleaner.
  MailTool* tool = timer.Name() == "tmETest" ? account_test_.get() : mailbox_cleaner_.get();
  if (tool != nullptr) tool->TimerTicked();
}

void IToolsWindow::KeyPress(Control* control, char& key) {
  if (control == nullptr || control->Kind() != ControlKind::kTextBox) return;
  if (key == '\r') {
    // Enter is always swallowed in a text box. Only txtInput fields run an action, and a field
    // with none gets -1, which falls to RunAction's default.
    key = 0;  // no beep
    if (control->Name() == "txtInput") RunAction(EnterAction(control->Index()));
    return;
  }
  // Other keys are dropped only in the server fields, each by its own rule.
  if (IsServerField(*control) && !ServerFieldTakes(control->Index(), key)) key = 0;
}

void IToolsWindow::KeyDown(Control* control, int& key, int shift) {
  if (control == nullptr) return;
  // The cleaner's view is asked only when the test's view did not take the key; either one taking
  // it clears the key.
  if (test_view_.KeyDown(*control, key, shift) || cleaner_view_.KeyDown(*control, key, shift)) key = 0;
}

void IToolsWindow::MenuCommand(Control& control, int item) {
  if (!test_view_.MenuCommand(control, item)) cleaner_view_.MenuCommand(control, item);
}

void IToolsWindow::ItemCheck(ListView& list, int row) {
  if (mailbox_cleaner_) mailbox_cleaner_->ItemChecked(list, row);
}

void IToolsWindow::RunAction(int index) {
  // index is a button's k from kButtons, whether it came from a click or from EnterAction.
  switch (index) {
    case kErrorLookup: ShowSection("frErrLookup", "Error Lookup"); break;
    case kInternetTools: ShowSection("frITools", "Internet Tools"); break;
    case kEmailTools: ShowSection("frETools", "Email Tools"); break;
    case kLookupDunError: {
      ErrorPage page = DialUpErrorPage(context_.resources, Field(0).Text());
      ShowErrorPage(page.found, std::move(page.page));
      break;
    }
    case kLookupEmailError: {
      ErrorPage page = MailErrorPage(context_.resources, Field(1).Text());
      ShowErrorPage(page.found, std::move(page.page));
      break;
    }
    case kSetHomepage: SetHomePage(context_.registry, context_.app.Boxes(), Field(2).Text()); break;
    case kClearCache: ClearCache(); break;
    case kRemoveProxy: RemoveProxy(context_.registry, context_.app.Boxes()); break;
    case kEmailAccountTest: Raise("frETest", kMailToolPlace); break;
    case kAddEmailAccount: OpenAddAccount(); break;
    case kMailboxCleaner: Raise("frMailboxCleaner", kMailToolPlace); break;
    case kStartTest: PressMailTool(MailSlot::kAccountTest, index); break;
    case kAddAccount: AddAccount(); break;
    case kLogin: PressMailTool(MailSlot::kMailboxCleaner, index); break;
    case kSelectAll:
      // Select All goes straight to the cleaner, without the hover reset that PressMailTool does
      // first.
      if (mailbox_cleaner_) mailbox_cleaner_->ButtonPressed(index);
      break;
    default: break;
  }
}

// Panels are never hidden once shown: the one raised last covers the others at its place.
void IToolsWindow::Raise(const char* panel, Point at) {
  Frame& frame = Panel(panel);
  frame.Move(at.x, at.y);
  frame.SetVisible(true);
  frame.ZOrderFront();
}

void IToolsWindow::ShowSection(const char* panel, const char* title) {
  Raise(panel, kSectionPlace);
  form_.Get<Label>("lblTitle").SetText(title);
}

void IToolsWindow::ShowErrorPage(bool found, std::string page) {
  auto& view = form_.Get<HtmlView>("dht");
  // The scroll bars come with the first text found and stay.
  if (found) view.SetScrollBars(true);
  view.SetPage(std::move(page));
  Raise("frErrDisplay", kErrorDisplayPlace);
}

void IToolsWindow::OpenAddAccount() {
  // Read afresh each time, over whatever was typed.
  const ConfigReader config(context_.files, context_.values.ini_path);
  // Field 10 is the new account's SMTP server and 9 its POP3 server; the other fields keep what
  // they hold.
  Field(10).SetText(config.ReadTrimmed(kConfigSection, "DefaultSMTPServer"));
  Field(9).SetText(config.ReadTrimmed(kConfigSection, "DefaultPOP3Server"));
  Raise("frAddAccount", kMailToolPlace);
}

void IToolsWindow::AddAccount() {
  const ConfigReader config(context_.files, context_.values.ini_path);
  const MailAccountFields fields{Field(7).Text(), Field(8).Text(), Field(9).Text(), Field(10).Text(), Field(11).Text()};
  // The OESMTPAuth value is passed on as it stands in the configuration, for AddMailAccount to
  // interpret.
  AddMailAccount(context_.registry, context_.app.Boxes(), fields, config.ReadConfigValue(kConfigSection, "OESMTPAuth"));
}

void IToolsWindow::ClearCache() {
  MessageBoxes& boxes = context_.app.Boxes();
  auto& busy = form_.Get<Label>("lblCache");
  // A second click during the stepped run below reaches this check through the event loop and is
  // refused here.
  if (busy.Visible()) {
    ShowWarning(boxes, "The Cache is busy being cleared.");
    return;
  }
  busy.SetVisible(true);
  CacheClearing clearing(context_.url_cache);
  // Clicks, ticks and socket events go on between groups and entries; the label is the guard.
  const bool over = RunInSteps(context_.app.Loop(), [&clearing] { return clearing.Step(); });
  // When RunInSteps reports that the steps did not run to their end, the label is hidden and no
  // message follows.
  if (!over) {
    busy.SetVisible(false);
    return;
  }
  switch (clearing.Result()) {
    case CacheClearing::Outcome::kGroupSearchFailed:
      ShowPlain(boxes, "An error occurred enumerating the cache groups" + std::to_string(clearing.GroupSearchError()));
      busy.SetVisible(false);
      break;
    case CacheClearing::Outcome::kNotAllRemoved:
      ShowError(boxes, "Error - Not all entries in the cache could be removed !!");
      busy.SetVisible(false);
      break;
    case CacheClearing::Outcome::kCleared:
    case CacheClearing::Outcome::kRunning:
      busy.SetVisible(false);
      // quiet_cache_clear drops only the success box; the error boxes above still show.
      if (!context_.quiet_cache_clear) ShowInformation(boxes, "Your Cache has been cleared !!");
      break;
  }
}

void IToolsWindow::PressMailTool(MailSlot slot, int index) {
  chrome_.ResetHover();
  MailTool* tool = slot == MailSlot::kAccountTest ? account_test_.get() : mailbox_cleaner_.get();
  if (tool != nullptr) tool->ButtonPressed(index);
}

MailTool* IToolsWindow::Owner() const {
  // Only one tool reads the socket's lines at a time; with the flag clear, the account test owns
  // them.
  return mail_.cleaner_owns_socket ? mailbox_cleaner_.get() : account_test_.get();
}

void IToolsWindow::MakeSocket() {
  try {
    ws_ = std::make_unique<CSocket>(context_.sockets);
  } catch (const SocketError& error) {
    // The tools report it when they first use the socket.
    no_socket_reason_ = error.Description();
    return;
  }
  ws_->OnDataArrival = [this](std::int32_t) { DataArrived(); };
  ws_->OnError = [this](int, std::string& description, std::int32_t, const std::string&, const std::string&,
                        std::int32_t, bool&) { SocketFailed(description); };
}

void IToolsWindow::DataArrived() {
  SocketValue data;
  ws_->GetData(data);
  // Only string data is added to the buffer; any other kind is dropped.
  if (const auto* text = std::get_if<std::string>(&data)) received_.Append(*text);
  // A line handler that lets events in (a message box) may bring more data: the loop below,
  // still running, takes those lines after the current one.
  if (cutting_lines_) return;
  cutting_lines_ = true;
  struct Done {
    bool& flag;
    // The destructor clears the flag however the loop is left, including an exception from a tool.
    ~Done() { flag = false; }
  } done{cutting_lines_};
  while (auto line = received_.TakeLine()) {
    // While the socket is not connected, lines are still taken from the buffer but thrown away, so
    // they never reach a tool later.
    if (ws_ == nullptr || ws_->State() != kStateConnected) continue;
    if (MailTool* owner = Owner()) owner->LineReceived(*line);
  }
}

void IToolsWindow::SocketFailed(const std::string& description) {
  const bool cleaner = mail_.cleaner_owns_socket;
  // The failing tool is the one that owns the socket: its log gets the row and its step becomes
  // -1, while the other tool's step is left as it is.
  ActivityLog& log = cleaner ? cleaner_log_ : test_log_;
  // The description is escaped before it goes into the log's HTML.
  log.AddTimedRow(FailureMessage("Error occurred connecting to server - " + EscapeHtml(description)));
  log.Render();
  (cleaner ? mail_.cleaner_step : mail_.test_step) = -1;
  if (ws_) ws_->CloseSocket();
  mail_.skip_next_line = true;
  // No timer starts: the tool stays at -1 until the user presses its button.
  for (MailTool* tool : {account_test_.get(), mailbox_cleaner_.get()}) {
    if (tool != nullptr) tool->SocketFailed();
  }
}

}  // namespace kx
