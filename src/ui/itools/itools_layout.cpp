/*
 * Builds every control of the Internet and Email Tools window from the kButtons table and a set of
 * panel builders. Side buttons are added first, then each panel with its fields, logs and list,
 * and only then the panel buttons. That order matters because AddPanelButton looks its frame up by
 * name, so every panel, nested ones included, must already exist. Panels start hidden except the
 * error lookup section, and each control names its panel as container and is placed inside it.
 */
#include "ui/itools/itools_layout.h"

#include <string>

#include "ui/chrome/tool_window_look.h"
#include "ui/itools/itools_buttons.h"

namespace kx::itools {

// Each k is also the index of the button's caption label and half the index of its first picture.
// Side rows leave place, size and picture empty because only the index, caption and tooltip are
// passed to AddSideButton.
const std::array<ButtonRow, 15> kButtons{{
    {kErrorLookup,
     "Error Lookup",
     "Allows you to lookup the meaning of specific Email and Dial-Up error codes.",
     "",
     {},
     {},
     ""},
    {kInternetTools,
     "Internet Tools",
     "Provides tools for diagnosing and fixing internet related problems.",
     "",
     {},
     {},
     ""},
    {kEmailTools, "Email Tools", "Provides tools for diagnosing and fixing email related problems.", "", {}, {}, ""},
    {kLookupDunError,
     "Lookup DUN Error",
     "Allows you to lookup the meaning of a specific Dial-Up error code",
     "frErrLookup",
     {194, 10},
     kWideButtonSize,
     "itools.wide"},
    {kLookupEmailError,
     "Lookup Email Error",
     "Allows you to lookup the meaning of a specific Outlook Express Email error code",
     "frErrLookup",
     {194, 50},
     kWideButtonSize,
     "itools.wide"},
    {kSetHomepage,
     "Set Homepage",
     "Sets Internet Explorers Homepage",
     "frITools",
     {12, 66},
     kButtonSize,
     "itools.button"},
    {kClearCache,
     "Clear Cache",
     "Clears Internet Explorers Cache",
     "frITools",
     {116, 66},
     kButtonSize,
     "itools.button"},
    {kRemoveProxy,
     "Remove Proxy",
     "Removes all proxy settings from Internet Explorer",
     "frITools",
     {220, 66},
     kButtonSize,
     "itools.button"},
    {kEmailAccountTest,
     "Email Account Test",
     "Allows you to test your POP3 Email Account",
     "frETools",
     {8, 2},
     kTileSize,
     "itools.test"},
    {kAddEmailAccount,
     "Add Email Account",
     "Allows you to add a new POP3 account to Outlook Express",
     "frETools",
     {113, 2},
     kTileSize,
     "itools.add"},
    {kMailboxCleaner,
     "Mailbox Cleaner",
     "Allows you to delete unwanted messages from your POP3 email account",
     "frETools",
     {218, 2},
     kTileSize,
     "itools.cleaner"},
    {kStartTest,
     "Start Test",
     "Provides tools for diagnosing and fixing email related problems.",
     "frETest",
     {220, 112},
     kButtonSize,
     "itools.button"},
    {kAddAccount, "Add Account", "Adds a new email account.", "frAddAccount", {220, 142}, kButtonSize, "itools.button"},
    {kLogin, "Login", "", "frMailboxCleaner", {220, 88}, kButtonSize, "itools.button"},
    {kSelectAll, "Select All", "", "frSL", {0, 1}, kButtonSize, "itools.button"},
}};

namespace {

constexpr Colour kPanelColour = Rgb(247, 248, 252);
// The section height of 333 less the 50-pixel drop of the mail tool place gives 283, and less the
// 110-pixel drop of the error display gives 223, so every panel ends at the same bottom edge.
constexpr Size kSectionSize{331, 333};
constexpr Size kMailToolSize{331, 283};
constexpr Size kErrorDisplaySize{331, 223};
constexpr int kRowHeight = 26;

// Each panel starts hidden, borderless and in the panel colour; a panel nested in another passes
// that one as container.
Frame& AddPanel(Form& form, const std::string& name, Point at, Size size, Frame* container = nullptr) {
  auto& panel = form.Add<Frame>(name);
  panel.SetContainer(container);
  panel.Move(at.x, at.y, size.width, size.height);
  panel.SetBorder(false);
  panel.SetBackColour(kPanelColour);
  panel.SetVisible(false);
  return panel;
}

Label& AddLabel(Form& form, const std::string& name, int index, Frame& panel, Rect place, const std::string& text) {
  auto& label = form.Add<Label>(name, index);
  label.SetContainer(&panel);
  label.SetBounds(place);
  label.SetText(text);
  return label;
}

// The default max_length of 0 is what the fields of the form rows get; the two code fields set 20
// and the homepage field 255.
TextBox& AddField(Form& form, const std::string& name, int index, Frame& panel, Rect place, int max_length = 0) {
  auto& box = form.Add<TextBox>(name, index);
  box.SetContainer(&panel);
  box.SetBounds(place);
  box.SetMaxLength(max_length);
  return box;
}

// A labelled text field `txtInput(index)` in the row `row` of a panel's form of fields.
TextBox& AddFieldRow(Form& form, Frame& panel, int row, int index, const std::string& caption) {
  // Rows are 26 pixels apart from a top of 6, with the label 3 pixels below its field's top. Row 2
  // puts its field at 58 to 79, which is why the three-row login group is 84 pixels high.
  const int top = 6 + row * kRowHeight;
  AddLabel(form, "lblField", index, panel, RectAt(12, top + 3, 118, 16), caption);
  return AddField(form, "txtInput", index, panel, RectAt(132, top, 188, 21));
}

HtmlView& AddLog(Form& form, const std::string& name, Frame& panel, Rect place) {
  auto& view = form.Add<HtmlView>(name);
  view.SetContainer(&panel);
  view.SetBounds(place);
  return view;
}

void AddPanelButton(Form& form, const ButtonRow& row) {
  auto& panel = form.Get<Frame>(row.panel);
  const Rect place = RectAt(row.at.x, row.at.y, row.size.width, row.size.height);
  // Two pictures share one place: index 2k with the resting picture, shown, and 2k + 1 with the
  // ".hover" one, hidden. Both carry the tooltip.
  for (int i = 0; i < 2; ++i) {
    auto& image = form.Add<Image>("imgButton", 2 * row.k + i);
    image.SetContainer(&panel);
    image.SetBounds(place);
    image.SetPicture(std::string(row.picture) + (i == 1 ? ".hover" : ""));
    image.SetToolTip(std::string(row.tooltip));
    image.SetVisible(i == 0);
  }
  auto& label = form.Add<Label>("lblButtons", row.k);
  label.SetContainer(&panel);
  // The tool tiles carry their icon above a caption of up to two lines.
  const bool tile = row.size.height > 30;
  // Example: the tile at {8, 2} of 104 by 46 gets its caption at 10, 22, 100 wide and 26 high,
  // ending at 48 with the tile. A button at {12, 66} of 100 by 26 gets one line at 12, 72, 14
  // high.
  label.SetBounds(tile ? RectAt(place.left + 2, place.top + 20, place.Width() - 4, 26)
                       : RectAt(place.left, place.top + 6, place.Width(), 14));
  label.SetText(std::string(row.caption));
  label.SetToolTip(std::string(row.tooltip));
  // The third font value is set for the plain buttons and cleared for the tiles.
  label.SetFont({"Arial", 8.25, !tile});
  label.SetForeColour(kPanelButtonColour);
  label.SetAlign(Alignment::kCentre);
}

void AddSectionTitle(Form& form) {
  auto& title = form.Add<Label>("lblTitle");
  title.Move(236, 12, 176, 16);
  title.SetText("Error Lookup");
  title.SetFont({"Arial", 9, true});
  title.SetForeColour(Rgb(196, 206, 240));
  title.SetAlign(Alignment::kRight);
}

void AddErrorLookupPanels(Form& form) {
  // This is the only panel shown at the start, so the window opens on the section lblTitle already
  // names.
  auto& lookup = AddPanel(form, "frErrLookup", kSectionPlace, kSectionSize);
  lookup.SetVisible(true);
  AddLabel(form, "lblField", 0, lookup, RectAt(12, 16, 98, 16), "DUN Error Code:");
  AddField(form, "txtInput", 0, lookup, RectAt(110, 13, 76, 21), 20);
  AddLabel(form, "lblField", 1, lookup, RectAt(12, 56, 98, 16), "Email Error Code:");
  AddField(form, "txtInput", 1, lookup, RectAt(110, 53, 76, 21), 20);
  auto& display = AddPanel(form, "frErrDisplay", kErrorDisplayPlace, kErrorDisplaySize);
  // The page fills its whole panel; its scroll bars start off, and the window turns them on once a
  // code is found.
  auto& page = AddLog(form, "dht", display, RectAt(0, 0, kErrorDisplaySize.width, kErrorDisplaySize.height));
  page.SetScrollBars(false);
}

void AddInternetToolsPanel(Form& form) {
  auto& tools = AddPanel(form, "frITools", kSectionPlace, kSectionSize);
  AddLabel(form, "lblField", 2, tools, RectAt(12, 14, 200, 16), "Homepage URL:");
  AddField(form, "txtInput", 2, tools, RectAt(12, 32, 308, 21), 255);
  // lblCache stays hidden until a cache clearing starts; the window reads its visibility as the
  // sign that one is running.
  auto& busy = AddLabel(form, "lblCache", kNoIndex, tools, RectAt(12, 112, 308, 22), "Cache is being Cleared.");
  busy.SetFont({"Arial", 12, true});
  busy.SetForeColour(Rgb(255, 0, 0));
  busy.SetAlign(Alignment::kCentre);
  busy.SetVisible(false);
}

void AddEmailToolsPanel(Form& form) {
  auto& tools = AddPanel(form, "frETools", kSectionPlace, kSectionSize);
  auto& hint = AddLabel(form, "lblHint", kNoIndex, tools, RectAt(12, 72, 308, 32),
                        "Please select one of the email tools above.");
  hint.SetAlign(Alignment::kCentre);
}

void AddAccountTestPanel(Form& form) {
  auto& test = AddPanel(form, "frETest", kMailToolPlace, kMailToolSize);
  AddFieldRow(form, test, 0, 3, "POP3 Server to Test:");
  AddFieldRow(form, test, 1, 4, "SMTP Server to Test:");
  AddFieldRow(form, test, 2, 5, "Username:");
  AddFieldRow(form, test, 3, 6, "Password:").SetPasswordChar('*');
  AddLog(form, "edht", test, RectAt(12, 144, 308, 133));
}

void AddMailAccountPanel(Form& form) {
  auto& account = AddPanel(form, "frAddAccount", kMailToolPlace, kMailToolSize);
  AddFieldRow(form, account, 0, 7, "Display Name:");
  AddFieldRow(form, account, 1, 8, "Email Address:");
  AddFieldRow(form, account, 2, 9, "POP3 Server:");
  AddFieldRow(form, account, 3, 10, "SMTP Server:");
  AddFieldRow(form, account, 4, 11, "Username:");
}

void AddMailboxCleanerPanel(Form& form) {
  auto& cleaner = AddPanel(form, "frMailboxCleaner", kMailToolPlace, kMailToolSize);
  // The login group is nested in the cleaner panel and shown with it; its three rows are fields 12
  // to 14, with the last one masked.
  auto& login = AddPanel(form, "frMB", {0, 0}, {kMailToolSize.width, 84}, &cleaner);
  login.SetVisible(true);
  AddFieldRow(form, login, 0, 12, "POP3 Server:");
  AddFieldRow(form, login, 1, 13, "Username:");
  AddFieldRow(form, login, 2, 14, "Password:").SetPasswordChar('*');
  // The totals take the login group's place while the message list is shown.
  const char* totals[] = {"Total Messages:", "Total Message Size:"};
  const char* total_fields[] = {"txtMSGAmount", "txtTotalMSGSize"};
  for (int i = 0; i < 2; ++i) {
    AddLabel(form, "lblTotals", i, cleaner, RectAt(12, 9 + i * kRowHeight, 110, 16), totals[i]).SetVisible(false);
    // The two total fields are read-only, start at "0", and are 70 and 80 pixels wide.
    auto& total = AddField(form, total_fields[i], kNoIndex, cleaner, RectAt(124, 6 + i * kRowHeight, 70 + 10 * i, 21));
    total.SetReadOnly(true);
    total.SetText("0");
    total.SetVisible(false);
  }
  auto& back = form.Add<PushButton>("cmdEmailBack");
  back.SetContainer(&cleaner);
  back.Move(200, 5, 60, 23);
  back.SetCaption("Back");
  back.SetVisible(false);
  // frSL holds the Select All button at {0, 1} inside it, and starts hidden like the totals.
  auto& select = AddPanel(form, "frSL", {12, 86}, {110, 28}, &cleaner);
  select.SetVisible(false);
  AddLog(form, "cdht", cleaner, RectAt(12, 120, 308, 157));
  // The list lies over the same place as the cdht log and starts hidden, so the log shows until
  // the list is switched on.
  auto& list = form.Add<ListView>("ls");
  list.SetContainer(&cleaner);
  list.SetBounds(RectAt(12, 120, 308, 157));
  // Wide enough for a size of thousands of kilobytes with three decimals, a subject and a name
  // without the address; the list scrolls sideways to the rest.
  list.SetColumns({{"Size", 78}, {"Subject", 128}, {"From", 110}, {"To", 110}, {"Date", 170}});
  list.SetCheckBoxes(true);
  list.SetVisible(false);
}

}  // namespace

void AddIToolsControls(Form& form) {
  AddToolTitle(form, "Internet && Email Tools");  // "&&" shows one ampersand
  AddSectionTitle(form);
  // Only rows with no panel are side buttons, and they go in before any panel exists.
  for (const ButtonRow& row : kButtons) {
    if (row.panel.empty()) AddSideButton(form, row.k, std::string(row.caption), std::string(row.tooltip));
  }
  AddErrorLookupPanels(form);
  AddInternetToolsPanel(form);
  AddEmailToolsPanel(form);
  AddAccountTestPanel(form);
  AddMailAccountPanel(form);
  AddMailboxCleanerPanel(form);
  // Panel buttons come last, each put in the frame its row names.
  for (const ButtonRow& row : kButtons) {
    if (!row.panel.empty()) AddPanelButton(form, row);
  }
}

}  // namespace kx::itools
