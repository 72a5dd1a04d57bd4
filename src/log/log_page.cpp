/*
 * Holds the fixed head of each log page and the tail they all share, and picks an Email Tools head
 * by control name. Each head opens the page body and ends by opening the row table, so every row
 * fragment written after it lands inside that table until kPageTail closes it.
 */
#include "log/log_page.h"

namespace kx {

const std::string_view kConnectionToolsHead =
    "<Head><STYLE>BODY{ scrollbar-3dlight-color:505065; scrollbar-arrow-color:9292A5; "
    "scrollbar-base-color:6C6C86; scrollbar-darkshadow-color:505065; scrollbar-face-color:6C6C86; "
    "scrollbar-highlight-color:9292A5; scrollbar-shadow-color:9292A5;}"
    "</STYLE><Title>Connections Tool Actions</title></head><body class=scroll bgcolor=#C5C5E0 leftmargin=0 "
    "topmargin=0><font size=2><b><center>Welcome to the Connection Tools</b><BR>Please select a Tool using one of "
    "the buttons on the left.<BR></font></center><table border=0 cellspacing=0 cellpadding=0>";

const std::string_view kEmailTestHead =
    "<Head><Title>Internet and Email Tools</title></head><body bgcolor=#C5C5E0 leftmargin=0 topmargin=0>"
    "Welcome to the Email Account Tester.<BR>Please enter the required details above, then select<BR>"
    "'<b>Start Test</b>'<BR><table border=0 cellspacing=0 cellpadding=0>";

const std::string_view kMailboxCleanerHead =
    "<Head><Title>Internet and Email Tools</title></head><body bgcolor=#C5C5E0 leftmargin=0 topmargin=0>"
    "Welcome to the Mailbox Cleaner.<BR>Please enter the required details above,<BR>then select "
    "'<b>Login</b>'<BR><table border=0 cellspacing=0 cellpadding=0>";

const std::string_view kPageTail =
    "</table><a name='bottom'></a><script language='javascript'>\r\n"
    "<!--\r\n"
    "scrollTo(0,5000);\r\n"
    "-->\r\n"
    "</script></body></html>";

// The match is exact and case-sensitive, so "EDHT" or the Connection Tools name "dht" both give an
// empty view, never kConnectionToolsHead.
std::string_view HeadForLogControl(std::string_view control_name) {
  if (control_name == "edht") return kEmailTestHead;
  if (control_name == "cdht") return kMailboxCleanerHead;
  return {};
}

}  // namespace kx
