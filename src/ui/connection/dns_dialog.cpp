/*
 * Builds the Specify DNS dialog and moves the focus through its eight octet boxes as the customer
 * types. Ask shows the form modally and returns accepted_. Only Confirm sets accepted_, after
 * checking that every box is filled and that the two addresses differ. KeyPress filters keys and
 * handles "." and Ctrl+V, Change and KeyDown move the focus forward and back, and LostFocus clamps
 * a box's number. paste_ip_ is shared by these handlers and by Paste, so that a paste is allowed
 * only at a row's start.
 */
#include "ui/connection/dns_dialog.h"

#include <cctype>

#include "startup/start_sequence.h"
#include "ui/chrome/tool_window_look.h"
#include "ui/chrome/window_table.h"
#include "ui/forms/keys.h"

namespace kx {
namespace {

constexpr const char* kRowNames[] = {"txtDNS1", "txtDNS2"};
constexpr int kBoxLeft[] = {52, 104, 156, 208};  // 780, 1560, 2340 and 3120 twips
constexpr int kRowTop[] = {52, 76};              // 780 and 1140 twips
constexpr Size kBoxSize{33, 17};                 // 495 by 255 twips
constexpr char kCtrlV = 22;
constexpr char kOkToolTip[] = "Attempts Connecting to your ISP's server to test your internet connection.";

// The number a box's text begins with (blanks before it skipped), held to 0..`most`.
int LeadingNumber(const std::string& text, int most) {
  // Blanks are skipped, then digits are read. The running value is capped at 100000 so a long
  // digit run cannot overflow. Example: " 300x" with most 255 gives 255, and text with no leading
  // digit gives 0.
  std::size_t i = 0;
  while (i < text.size() && text[i] == ' ') ++i;
  long value = 0;
  for (; i < text.size() && std::isdigit(static_cast<unsigned char>(text[i])); ++i) {
    value = std::min<long>(value * 10 + (text[i] - '0'), 100000);
  }
  return static_cast<int>(std::min<long>(value, most));
}

// A box's text as a whole number without leading zeros. A pasted text that is no number stays
// as it is, and the address it is part of is then no address.
std::string WholeNumber(const std::string& text) {
  // An empty box stays empty; Confirm rejects empty boxes before building an address.
  if (text.empty()) return text;
  for (char c : text) {
    if (!std::isdigit(static_cast<unsigned char>(c))) return text;
  }
  const std::size_t first = text.find_first_not_of('0');
  // All zeros, such as "000", gives "0"; "010" gives "10".
  return first == std::string::npos ? "0" : text.substr(first);
}

std::string TrimmedLine(const std::string& text) {
  const auto first = text.find_first_not_of(" \t\r\n");
  if (first == std::string::npos) return {};
  // Trims spaces, tabs and line ends at both ends; an all-blank text gives an empty string.
  return text.substr(first, text.find_last_not_of(" \t\r\n") - first + 1);
}

}  // namespace

DnsDialog::DnsDialog(WindowContext& context) : ToolWindow(context, "frmDNS", "Specify DNS", SpecifyDnsChrome()) {
  form_.SetPicture(kDnsBackground);
  auto& title = form_.Add<Label>("lbl", 0);
  title.Move(16, 16, 200, 18);
  title.SetText("Specify DNS");
  title.SetFont({"Arial", 9.75, true});
  title.SetForeColour(Rgb(255, 255, 255));
  for (int row = 0; row < 2; ++row) {
    auto& number = form_.Add<Label>("lbl", row + 1);
    number.Move(24, kRowTop[row] - 2, 20, 20);
    number.SetText(row == 0 ? "1." : "2.");
    number.SetFont({"Arial", 12, true});
  }
  for (int row = 0; row < 2; ++row) {
    for (int column = 0; column < 4; ++column) {
      auto& box = form_.Add<TextBox>(kRowNames[row], column);
      box.Move(kBoxLeft[column], kRowTop[row], kBoxSize.width, kBoxSize.height);
      box.SetAlign(Alignment::kCentre);
      box.SetFont({"MS Sans Serif", 8.25, true});
      // Three characters hold a full octet; Change moves on once the third one is typed.
      box.SetMaxLength(3);
    }
  }
  AddPictureButton(form_, kOkPair, RectAt(332, 72, kToolSideButtonSize.width, kToolSideButtonSize.height), "OK",
                   kOkToolTip);
  form_.Get<Label>("lblButtons", kOkPair).SetFont({"Arial", 9.75, true});
  chrome_.AddClosePair({444, 4}, kToolClose);
  // Enter and Escape, through buttons kept out of sight.
  auto& confirm = form_.Add<PushButton>("cmdOK");
  // Placed off the form so they are never seen but still take Enter (as the default) and Escape
  // (as the cancel).
  confirm.Move(-200, -200, 60, 20);
  confirm.SetCaption("OK");
  confirm.SetDefault(true);
  auto& cancel = form_.Add<PushButton>("cmdCancel");
  cancel.Move(-200, -160, 60, 20);
  cancel.SetCaption("Cancel");
  cancel.SetCancel(true);
}

std::optional<DnsServerPair> DnsDialog::Ask(Form* owner) {
  // Reset on every call, so a dialog shown again never returns the previous answer.
  accepted_.reset();
  paste_ip_ = false;
  if (owner != nullptr) form_.SetOwner(owner);
  form_.ShowModal();
  return accepted_;
}

TextBox& DnsDialog::Box(int row, int column) const {
  return form_.Get<TextBox>(kRowNames[row], column);
}

std::optional<DnsDialog::Place> DnsDialog::PlaceOf(const Control& control) {
  for (int row = 0; row < 2; ++row) {
    // Only indexes 0 to 3 of the two row names count as octet boxes.
    if (control.Name() == kRowNames[row] && control.Index() >= 0 && control.Index() < 4) {
      return Place{row, control.Index()};
    }
  }
  return std::nullopt;
}

void DnsDialog::MoveOn(Place from) {
  if (from.column < 3) {
    Box(from.row, from.column + 1).SetFocus();
  } else if (from.row == 0) {
    Box(1, 0).SetFocus();
  } else {
    form_.Get<PushButton>("cmdOK").SetFocus();
  }
}

void DnsDialog::GotFocus(Control& control) {
  if (!PlaceOf(control)) return;
  // With everything selected, the next digit typed replaces the box's text.
  static_cast<TextBox&>(control).SelectAll();
  // Entering any box allows a paste again.
  paste_ip_ = false;
}

void DnsDialog::KeyDown(Control* control, int& key, int) {
  if (control == nullptr) return;
  const auto place = PlaceOf(*control);
  if (!place) return;
  // Going back stays within the row: a Backspace in the first box does not move to the row above.
  if (key == kKeyBack && place->column > 0 && static_cast<TextBox*>(control)->Text().empty()) {
    Box(place->row, place->column - 1).SetFocus();
  }
  // KeyDown comes before KeyPress for the same key, so a Ctrl+V in a row's first box always finds
  // the paste allowed.
  if (place->column == 0) paste_ip_ = false;
}

void DnsDialog::KeyPress(Control* control, char& key) {
  if (control == nullptr) return;
  const auto place = PlaceOf(*control);
  if (!place) return;
  // Any key but Ctrl+V uses up the paste; Ctrl+V pastes only while paste_ip_ is still false.
  if (key != kCtrlV) {
    paste_ip_ = true;
  } else if (!paste_ip_) {
    Paste(place->row);
  }
  const bool digit = key >= '0' && key <= '9';
  // Everything else, Ctrl+V included, is cancelled by setting key to 0.
  if (!digit && key != '.' && key != '\b') {
    key = 0;
    return;
  }
  if (key == '.') {
    key = 0;
    // A dot in an empty box is dropped without moving on, so repeated dots cannot skip boxes.
    if (!static_cast<TextBox*>(control)->Text().empty()) MoveOn(*place);
  }
}

void DnsDialog::Paste(int row) {
  // The customer copies the address from a mail or a web page: a line end around it is not part
  // of it.
  const std::string text = TrimmedLine(context_.clipboard.ReadText().value_or(""));
  // A clipboard with no text, or only blanks, leaves the boxes untouched.
  if (!text.empty()) {
    std::size_t start = 0;
    for (int column = 0; column < 4; ++column) {
      const std::size_t dot = text.find('.', start);
      Box(row, column).SetText(text.substr(start, dot == std::string::npos ? std::string::npos : dot - start));
      if (dot == std::string::npos) break;
      start = dot + 1;
    }
  }
  // After a paste, another Ctrl+V in this row is refused.
  paste_ip_ = true;
  // After row 1 the focus goes to row 2's first box; after row 2 it goes to row 2's last box.
  Box(1, row == 0 ? 0 : 3).SetFocus();
}

void DnsDialog::Change(Control& control) {
  const auto place = PlaceOf(control);
  // The third character moves on; LostFocus then clamps the box just left.
  if (place && static_cast<TextBox&>(control).Text().size() >= 3) MoveOn(*place);
}

void DnsDialog::LostFocus(Control& control) {
  const auto place = PlaceOf(control);
  if (!place) return;
  auto& box = static_cast<TextBox&>(control);
  if (box.Text().empty()) return;
  // The first box is capped at 254 and the others at 255. For example, "256" becomes "255", and
  // "255" in the first box becomes "254". An empty box is left empty for Confirm to reject.
  box.SetText(std::to_string(LeadingNumber(box.Text(), place->column == 0 ? 254 : 255)));
}

void DnsDialog::OnClick(Control& control) {
  // The OK label, either OK picture and Enter (through the hidden default button) all confirm.
  if (control.Is("lblButtons", kOkPair) || PairOf(control) == kOkPair || control.Is("cmdOK")) {
    Confirm();
  } else if (control.Is("cmdCancel")) {
    // Unloads without setting accepted_, so Ask returns nothing.
    form_.Unload();
  }
}

std::string DnsDialog::Address(int row) const {
  std::string address;
  for (int column = 0; column < 4; ++column) {
    if (column > 0) address += '.';
    address += WholeNumber(Box(row, column).Text());
  }
  return address;
}

void DnsDialog::Confirm() {
  // Unlights any button before a message box may cover it.
  chrome_.ResetHover();
  for (int row = 0; row < 2; ++row) {
    for (int column = 0; column < 4; ++column) {
      if (Box(row, column).Text().empty()) {
        context_.app.Boxes().Show(kFillAllFieldsMessage, kApplicationTitle,
                                  kMbOk | kMbIconInformation | kMbSetForeground);
        return;
      }
    }
  }
  DnsServerPair servers{Address(0), Address(1)};
  // Compares the normalised text of the two addresses.
  if (servers.primary == servers.secondary) {
    context_.app.Boxes().Show(kSameServersMessage, kApplicationTitle, kMbOk | kMbIconInformation | kMbSetForeground);
    return;
  }
  accepted_ = std::move(servers);
  // Unloading ends ShowModal, and Ask then returns accepted_.
  form_.Unload();
}

}  // namespace kx
