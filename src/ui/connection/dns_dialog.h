#pragma once
// frmDNS: the small dialog where the customer types the two DNS server addresses the provider
// gave them, four octet boxes a row. Typing moves along by itself (three digits or "." go on to the
// next box, Backspace in an empty box goes back), a whole address can be pasted with Ctrl+V as
// the first key in a row, and a box that is left is kept to 0 to 255 (254 in the first box).
// Enter confirms; the close picture and Escape abort.

#include <optional>
#include <string>

#include "ui/chrome/tool_window.h"
#include "ui/connection/static_dns_servers.h"

namespace kx {

inline constexpr char kFillAllFieldsMessage[] =
    "Please enter a value between 0 and 255 for all fields before continuing.";
inline constexpr char kSameServersMessage[] =
    "Sorry, the Primary DNS Server cannot be the same as the Secondary DNS Server";

class DnsDialog final : public ToolWindow {
 public:
  static constexpr int kOkPair = 0;

  explicit DnsDialog(WindowContext& context);

  // Shows the dialog modally over `owner`; the two addresses when it closed through a valid OK.
  std::optional<DnsServerPair> Ask(Form* owner);

  TextBox& Box(int row, int column) const;

 protected:
  void OnClick(Control& control) override;
  void KeyDown(Control* control, int& key, int shift) override;
  void KeyPress(Control* control, char& key) override;
  void Change(Control& control) override;
  void GotFocus(Control& control) override;
  void LostFocus(Control& control) override;

 private:
  struct Place {
    int row;
    int column;
  };
  static std::optional<Place> PlaceOf(const Control& control);
  // The focus goes on from a box: along the row, from the first row's end to the second row,
  // from the second row's end to the hidden OK button (so that Enter confirms).
  void MoveOn(Place from);
  void Paste(int row);
  void Confirm();
  std::string Address(int row) const;

  // False while a paste into the focused row is allowed: its first key, or a key in a row's first box.
  bool paste_ip_ = false;
  std::optional<DnsServerPair> accepted_;
};

}  // namespace kx
