#include "ui/itools/mail_tool.h"

namespace kx {

MailToolMaker ProgramMailTool(MailSlot /*slot*/) {
  return {};
}

}  // namespace kx
