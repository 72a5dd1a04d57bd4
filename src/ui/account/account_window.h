#pragma once
// frmAccount: the Account Creator window. The dial-up fields above the button strip `pic`, the mail
// fields below it, seen once "Show more" has extended the window; while it is not extended the
// mail fields follow what is typed into the dial-up ones. "Create Account" (or Enter) hands the
// connection-settings file to the connection wizard and closes the window.

#include "ui/account/account_expand.h"
#include "ui/account/connection_settings.h"
#include "ui/account/handed_files.h"
#include "ui/chrome/tool_window.h"

namespace kx {

class AccountWindow : public ToolWindow {
 public:
  // Picture pairs: `imgButton(2k)` resting, `imgButton(2k + 1)` lit.
  static constexpr int kShowMorePair = 0;
  static constexpr int kCreateAccountPair = 1;  // behind the "Create Account" label
  static constexpr int kShowLessPair = 3;       // shown only through "Show more", while extended

  // The indexes of `txtInput`.
  enum Field {
    kDialupUser = 0,
    kDialupPassword = 1,
    kPhone = 2,
    kEmail = 3,
    kPop3Server = 4,
    kSmtpServer = 5,
    kMailUser = 6,
    kMailPassword = 7,
  };

  explicit AccountWindow(WindowContext& context);

  const AccountExpand& Expand() const { return expand_; }
  const HandedFiles& Handed() const { return handed_; }

  void Change(Control& control) override;

 protected:
  void OnLoad() override;
  void OnClick(Control& control) override;

 private:
  // The provider's defaults, read at load.
  struct Defaults {
    std::string smtp_server;
    std::string pop3_server;
    std::string address_suffix;    // after the user name in "Email Addr:"
    std::string mail_user_suffix;  // after the user name in the mail "Username:"
  };

  void AddField(Field field, const char* caption, int top, int width);
  TextBox& Box(Field field) const { return form_.Get<TextBox>("txtInput", field); }
  AccountFields Typed() const;
  void CreateAccountClicked();

  AccountExpand expand_;
  Defaults defaults_;
  // Outlives the window's unload: the wizard may still be reading when the window is gone.
  HandedFiles handed_;
};

}  // namespace kx
