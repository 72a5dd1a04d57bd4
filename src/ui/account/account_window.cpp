/*
 * Builds the Account Creator's controls in code, then handles loading, typing and clicks. The
 * constructor lays out the dial-up fields, the mail fields below the strip, and the strip with its
 * Create Account, Show more and Show less picture pairs. It also sets the chrome callbacks that
 * map pairs to one another. OnLoad clears the fields and reads the provider's defaults; Change
 * copies the dial-up entries into the mail fields while collapsed; OnClick routes to account
 * creation or to the expand rule. Each creation outcome maps to a message box, or to unloading the
 * form.
 */
#include "ui/account/account_window.h"

#include "startup/config_reader.h"
#include "startup/start_sequence.h"
#include "ui/account/account_creation.h"
#include "ui/chrome/tool_window_look.h"
#include "ui/chrome/window_table.h"

namespace kx {
namespace {

constexpr int kMaxFieldLength = 200;
constexpr int kCaptionLeft = 124;
constexpr int kFieldLeft = 212;
constexpr int kFieldWidth = 220;
constexpr int kFieldHeight = 21;
// The mail fields lie below the strip's resting place: seen only while the window is extended.
constexpr int kMailTop = kAccountStripTop + kAccountStripHeight + 6;
constexpr int kRowStep = 24;

Label& AddHeading(Form& form, int index, const std::string& text, int top) {
  auto& heading = form.Add<Label>("lbl", index);
  heading.Move(12, top, 92, 40);
  heading.SetText(text);
  heading.SetFont({"Arial", 9, true});
  heading.SetForeColour(Rgb(255, 255, 255));
  return heading;
}

}  // namespace

AccountWindow::AccountWindow(WindowContext& context)
    : ToolWindow(context, "frmAccount", "Account Creator", AccountCreatorChrome()),
      expand_(form_, chrome_),
      handed_(context.app.Loop(), context.files) {
  AddToolTitle(form_, "Account Creator");
  AddHeading(form_, 10, "Dial-Up Account Info", 52);
  // The dial-up rows stand at 52, 76 and 100 pixels (kRowStep 24), with the heading level with the
  // first row.
  AddField(kDialupUser, "Username:", 52, kFieldWidth);
  AddField(kDialupPassword, "Password:", 52 + kRowStep, kFieldWidth);
  AddField(kPhone, "Phone #:", 52 + 2 * kRowStep, kFieldWidth);

  AddHeading(form_, 11, "Email Account Settings", kMailTop);
  AddField(kEmail, "Email Addr:", kMailTop, kFieldWidth);
  AddField(kPop3Server, "POP3 Server:", kMailTop + kRowStep, kFieldWidth);
  AddField(kSmtpServer, "SMTP Server:", kMailTop + 2 * kRowStep, kFieldWidth);
  AddField(kMailUser, "Username:", kMailTop + 3 * kRowStep, kFieldWidth);
  // The narrower mail password box leaves room for the check box: it starts at 212 + 122 = 334
  // and, at width 98, ends at 432, the same right edge as the full-width fields (212 + 220).
  AddField(kMailPassword, "Password:", kMailTop + 4 * kRowStep, 110);
  auto& smtp_auth = form_.Add<CheckBox>("chSMTP");
  smtp_auth.Move(kFieldLeft + 122, kMailTop + 4 * kRowStep, 98, kFieldHeight);
  smtp_auth.SetCaption("SMTP Auth:");
  smtp_auth.SetBackColour(kToolPaneColour);

  auto& strip = form_.Add<Frame>("pic");
  strip.Move(0, kAccountStripTop, kToolWindowWidth, kAccountStripHeight);
  strip.SetBorder(false);
  strip.SetPicture(kAccountStrip);
  // "Create Account": a caption in front of its picture pair.
  for (int i = 0; i < 2; ++i) {
    // For pair 1 this makes imgButton(2) the resting picture and imgButton(3) the lit one; only
    // the resting one is visible at first.
    auto& image = form_.Add<Image>("imgButton", 2 * kCreateAccountPair + i);
    image.SetContainer(&strip);
    // Coordinates are relative to the strip, because the strip is set as the container first.
    image.Move(kFieldLeft, 3, kToolSideButtonSize.width + 24, kToolSideButtonSize.height);
    image.SetPicture(std::string(kToolSideButton) + (i == 1 ? ".hover" : ""));
    image.SetVisible(i == 0);
  }
  auto& create = form_.Add<Label>("lblButtons", 0);
  create.SetContainer(&strip);
  create.Move(kFieldLeft, 11, kToolSideButtonSize.width + 24, 16);
  create.SetText("Create Account");
  create.SetFont({"Arial", 9, true});
  create.SetForeColour(Rgb(255, 255, 255));
  create.SetAlign(Alignment::kCentre);
  auto& more = form_.Add<Label>("lblMore");
  more.SetContainer(&strip);
  // The ">>" label stands just left of the shared Show more/Show less place at kToolWindowWidth -
  // 44.
  more.Move(kToolWindowWidth - 68, 12, 20, 16);
  more.SetText(">>");
  more.SetFont({"Arial", 9, true});
  more.SetForeColour(kToolInkColour);
  // "Show more" and "Show less" share one place at the strip's right end.
  for (const int pair : {kShowMorePair, kShowLessPair}) {
    const bool show_more = pair == kShowMorePair;
    for (int i = 0; i < 2; ++i) {
      // Pair 0 uses imgButton(0) and imgButton(1), pair 3 uses imgButton(6) and imgButton(7); of
      // these four, only imgButton(0) starts visible.
      auto& image = form_.Add<Image>("imgButton", 2 * pair + i);
      image.SetContainer(&strip);
      image.Move(kToolWindowWidth - 44, 5, 28, 28);
      image.SetPicture(std::string(show_more ? "account.more" : "account.less") + (i == 1 ? ".hover" : ""));
      image.SetToolTip(show_more ? "Show more" : "Show less");
      image.SetVisible(show_more && i == 0);
    }
  }
  chrome_.AddClosePair(kToolClosePlace, kToolClose);
  chrome_.left_out = [](int pair) { return pair == kShowLessPair; };
  // While extended, pair 0 maps to pair 3, because both pairs sit in one place; every other pair,
  // and pair 0 while collapsed, maps to itself.
  chrome_.lit_instead = [this](int pair) { return pair == kShowMorePair && expand_.Extended() ? kShowLessPair : pair; };
  chrome_.pair_under_label = [](int) { return kCreateAccountPair; };

  // Enter in any field creates the account; Esc is taken and does nothing.
  auto& create_button = form_.Add<PushButton>("cmdCreate");
  // A click on this hidden button reaches OnClick's first case; the cancel button matches no case
  // there.
  create_button.SetDefault(true);
  create_button.SetVisible(false);
  auto& cancel_button = form_.Add<PushButton>("cmdCancel");
  cancel_button.SetCancel(true);
  cancel_button.SetVisible(false);
}

void AccountWindow::AddField(Field field, const char* caption, int top, int width) {
  auto& label = form_.Add<Label>("lblField", field);
  // The caption box is 212 - 124 - 4 = 84 pixels wide and 3 pixels lower than its text box, so the
  // text lines up with the box's contents.
  label.Move(kCaptionLeft, top + 3, kFieldLeft - kCaptionLeft - 4, 16);
  label.SetText(caption);
  label.SetFont({"Arial", 9, false});
  label.SetForeColour(kToolInkColour);
  auto& box = form_.Add<TextBox>("txtInput", field);
  box.Move(kFieldLeft, top, width, kFieldHeight);
  box.SetMaxLength(kMaxFieldLength);
  if (field == kDialupPassword || field == kMailPassword) box.SetPasswordChar('*');
}

void AccountWindow::OnLoad() {
  // Every opening after a created account starts from the design, as a freshly loaded form does.
  for (int field = kDialupUser; field <= kMailPassword; ++field) Box(static_cast<Field>(field)).SetText("");
  expand_.Reset();
  const ConfigReader config(context_.files, context_.values.ini_path);
  const auto value = [&](const char* key) { return config.ReadConfigValue(kConnectionCreatorSection, key); };
  // The values must follow the Defaults member order: SMTP, POP3, address suffix, mail user
  // suffix.
  defaults_ = {value("DefaultSMTP"), value("DefaultPOP3"), value("DefaultEmailSuffix"),
               value("DefaultEmailUsernameSuffix")};
  Box(kPop3Server).SetText(defaults_.pop3_server);
  Box(kSmtpServer).SetText(defaults_.smtp_server);
  // The box is checked when SMTPAuth begins with a number other than 0.
  form_.Get<CheckBox>("chSMTP").SetChecked(ParseLeadingDecimal(value("SMTPAuth")) != 0);
}

void AccountWindow::Change(Control& control) {
  // Once extended, the mail fields are the user's to edit.
  if (control.Name() != "txtInput" || expand_.Extended()) return;
  if (control.Index() == kDialupUser) {
    const std::string user = Box(kDialupUser).Text();
    Box(kMailUser).SetText(user + defaults_.mail_user_suffix);
    Box(kEmail).SetText(user + defaults_.address_suffix);
  } else if (control.Index() == kDialupPassword) {
    // The mail password mirrors the dial-up password until the window is extended.
    Box(kMailPassword).SetText(Box(kDialupPassword).Text());
  }
}

void AccountWindow::OnClick(Control& control) {
  if (control.Is("lblButtons", 0) || control.Is("cmdCreate")) {
    CreateAccountClicked();
    return;
  }
  // Either picture of a pair counts: a click can reach the resting one before any pointer move.
  switch (PairOf(control)) {
    case kShowMorePair: expand_.ShowMore(); break;
    case kShowLessPair:
      // Only the two servers go back to the defaults here; the address, mail user and mail
      // password keep what was typed while extended.
      expand_.ShowLess();
      Box(kPop3Server).SetText(defaults_.pop3_server);
      Box(kSmtpServer).SetText(defaults_.smtp_server);
      break;
    default: break;
  }
}

AccountFields AccountWindow::Typed() const {
  // The values must follow the AccountFields member order, with the SMTP Auth check box last.
  return {Box(kDialupUser).Text(), Box(kDialupPassword).Text(), Box(kPhone).Text(),
          Box(kEmail).Text(),      Box(kPop3Server).Text(),     Box(kSmtpServer).Text(),
          Box(kMailUser).Text(),   Box(kMailPassword).Text(),   form_.Get<CheckBox>("chSMTP").Checked()};
}

void AccountWindow::CreateAccountClicked() {
  chrome_.ResetHover();
  auto& boxes = context_.app.Boxes();
  switch (CreateAccount(context_, Typed(), handed_)) {
    case CreateOutcome::kFieldsMissing:
      boxes.Show(kFieldsMissingMessage, kApplicationTitle, kMbOk | kMbIconWarning | kMbSetForeground);
      break;
    case CreateOutcome::kNotWritten:
      boxes.Show(kWizardErrorMessage, kApplicationTitle, kMbOk | kMbIconError | kMbSetForeground);
      break;
    // CreateAccount has already deleted the file in this case, and no box is shown.
    case CreateOutcome::kNotStarted: break;  // no handler: the window stays, as it always has
    // The window can unload here because handed_ keeps the file until the wizard ends.
    case CreateOutcome::kStarted: form_.Unload(); break;
  }
}

}  // namespace kx
