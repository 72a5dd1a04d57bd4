#include "ui/itools/mail/mail_account_test.h"
#include "ui/itools/mail/mailbox_cleaner.h"
#include "ui/itools/mail_tool.h"

namespace kx {

MailToolMaker ProgramMailTool(MailSlot slot) {
  if (slot == MailSlot::kAccountTest) {
    return [](const MailToolContext& context) { return std::make_unique<MailAccountTest>(context); };
  }
  return [](const MailToolContext& context) { return std::make_unique<MailboxCleaner>(context); };
}

}  // namespace kx
