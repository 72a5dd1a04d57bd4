#pragma once
// The fixed texts around the rows of a log page: one head per log and the tail they share.

#include <string_view>

namespace kx {

// Connection Tools log ("dht").
extern const std::string_view kConnectionToolsHead;
// Internet and Email Tools: email test ("edht") and mailbox cleaner ("cdht").
extern const std::string_view kEmailTestHead;
extern const std::string_view kMailboxCleanerHead;

// Closes the row table and scrolls the view down; its pieces are separated by CR LF.
extern const std::string_view kPageTail;

// The head of an Internet and Email Tools log, chosen by its control's name ("edht" or "cdht");
// empty for any other name.
std::string_view HeadForLogControl(std::string_view control_name);

}  // namespace kx
