#pragma once
// frmITools: the Internet and Email Tools window. Three sections (Error Lookup, Internet Tools,
// Email Tools) with a panel of controls per tool; every button press, Enter in a field and the
// quick fix's Clear Cache go through one dispatcher by the button's index. The window owns the
// socket `ws` that its two mail tools take turns on, cuts what arrives into lines and hands them
// to the tool that holds the socket (see mail_tool.h).

#include <memory>
#include <optional>
#include <string>

#include "log/activity_log.h"
#include "net/csocket.h"
#include "ui/chrome/log_view.h"
#include "ui/chrome/tool_window.h"
#include "ui/itools/itools_buttons.h"
#include "ui/itools/mail_tool.h"
#include "ui/itools/receive_buffer.h"

namespace kx {

class IToolsWindow : public ToolWindow {
 public:
  explicit IToolsWindow(WindowContext& context);
  ~IToolsWindow() override;

  // The one dispatcher: runs the action of button `index` (the itools::k... indexes); other
  // indexes do nothing. The quick fix runs itools::kClearCache here, with the context's quiet
  // flag set, on a window it loaded without showing it.
  void RunAction(int index);

  // Puts a tool into a slot (replacing the one there); an empty maker empties the slot.
  void SetMailTool(MailSlot slot, const MailToolMaker& make);

  const MailState& Mail() const { return mail_; }
  ActivityLog& Log(MailSlot slot) { return slot == MailSlot::kAccountTest ? test_log_ : cleaner_log_; }
  // Null before load, after unload, or when the socket service could not start.
  CSocket* Socket() const { return ws_.get(); }

 protected:
  void OnLoad() override;
  bool OnQueryUnload() override;
  void OnUnload() override;
  void OnClick(Control& control) override;
  void OnTick(Timer& timer) override;
  void KeyPress(Control* control, char& key) override;
  // The two logs' keys and menus: their Copy and Save.
  void KeyDown(Control* control, int& key, int shift) override;
  void MenuCommand(Control& control, int item) override;
  void ItemCheck(ListView& list, int row) override;

 private:
  class WindowSocket;

  Frame& Panel(const char* name) const { return form_.Get<Frame>(name); }
  TextBox& Field(int index) const { return form_.Get<TextBox>("txtInput", index); }
  void Raise(const char* panel, Point at);
  void ShowSection(const char* panel, const char* title);
  void ShowErrorPage(bool found, std::string page);
  void OpenAddAccount();
  void AddAccount();
  void ClearCache();
  void PressMailTool(MailSlot slot, int index);
  MailTool* Owner() const;

  void MakeSocket();
  void DataArrived();
  // OnError, and a socket error raised at once: the failure row in the owning tool's log, the
  // tool stopped at -1, the socket closed.
  void SocketFailed(const std::string& description);

  // The design comes first: the logs below are made over its views.
  bool designed_;
  LogView test_view_;
  LogView cleaner_view_;
  ActivityLog& test_log_;
  ActivityLog& cleaner_log_;
  MailState mail_;
  ReceiveBuffer received_;
  std::unique_ptr<CSocket> ws_;
  std::string no_socket_reason_;  // why ws_ could not be made
  std::unique_ptr<WindowSocket> mail_socket_;
  std::unique_ptr<MailTool> account_test_;
  std::unique_ptr<MailTool> mailbox_cleaner_;
  bool cutting_lines_ = false;
};

}  // namespace kx
