// The Account Creator's fields and "Create Account" on the headless backend: the mail fields that
// follow the dial-up ones, the provider's defaults, the settings file written and handed to the
// registered wizard, and the file gone once the wizard is done with it.

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <random>

#include "ui/account/account_creation.h"
#include "ui/account/account_window.h"
#include "ui/chrome/tool_window_fixture.h"
#include "ui/forms/keys.h"

namespace kx::test {
namespace {

using Field = AccountWindow::Field;

// Written to the program's settings path in SetUp before the window is made, so every provider
// default the tests check comes from here; the expected settings file in the write test repeats
// these values, so a change here must be made there too.
constexpr char kConfig[] =
    "[Connection Creator]\r\n"
    "DefaultSMTP=smtp.larkspur.example\r\n"
    "DefaultPOP3=pop3.larkspur.example\r\n"
    "DefaultEmailSuffix=@larkspur.example\r\n"
    "DefaultEmailUsernameSuffix=@mail.larkspur.example\r\n"
    "DUNLoginSuffix=@dialup.larkspur.example\r\n"
    "SMTPAuth=1\r\n"
    "ConnectionName=Larkspur Broadband\r\n"
    "BrandingCompanyName=Larkspur Broadband\r\n"
    "BrandingTitleCN=Larkspur Broadband Connection\r\n"
    "BrandingTitle=Larkspur Sign-Up\r\n"
    "BrandingMailTitle=Larkspur Mail\r\n"
    "Homepage=http://www.larkspur.example/\r\n"
    "Searchpage=http://www.larkspur.example/search\r\n"
    "Link=http://support.larkspur.example/\r\n"
    "LinkName=Larkspur Support\r\n"
    "FirstHomepage=http://www.larkspur.example/welcome\r\n"
    "Signuppage=http://www.larkspur.example/signup\r\n";

// The file is written under this long temp folder, and the tests read it back from here.
constexpr char kTemp[] = "C:\\Documents and Settings\\ann\\Local Settings\\Temp\\";
// Mapped from kTemp in SetUp, so the path handed to the wizard on its command line uses this short
// folder while the file itself sits under kTemp.
constexpr char kShortTemp[] = "C:\\DOCUME~1\\ann\\LOCALS~1\\Temp\\";
// Registered in SetUp as the ".ins" open command's program, and the write test expects exactly
// this path to be started.
constexpr char kWizard[] = "C:\\Program Files\\Internet Explorer\\Connection Wizard\\isignup.exe";

// Read in binary so the template's CRLF line endings reach the resource unchanged; if the file
// cannot be opened, the iterators read nothing and the result is empty.
std::string Template() {
  std::ifstream file(std::string(KX_RESOURCES_DIR) + "/instemplate.ins", std::ios::binary);
  return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

// Ends every line with CRLF, the last one included, to match the terminator the written settings
// file uses throughout; an empty list gives an empty string.
std::string Lines(std::initializer_list<const char*> lines) {
  std::string text;
  for (const char* line : lines) text += std::string(line) + "\r\n";
  return text;
}

// Everything the window reads is prepared before it is made and shown: settings, temp folder and
// its short form, template resource, the ".ins" file type, and a seeded generator; the opening
// growth is then run to the end so tests start from the collapsed, settled form.
struct AccountCreatorFixture : ToolWindowFixture {
  std::unique_ptr<AccountWindow> window;

  void SetUp() override {
    ToolWindowFixture::SetUp();
    files.WriteAll(values.ini_path, kConfig);
    os.temp_path = kTemp;
    files.short_folders[kTemp] = kShortTemp;
    // Stored under the type and id the creation asks for, so the written file starts from this
    // template.
    h.resources.items[{std::string(kInsTemplateType), kInsTemplateId}] = Template();
    // Two registry steps: the extension names a file type, and that type's open command names the
    // program. Its quoted "%1" comes out as the bare short path in the expected command line.
    h.registry.SetString(RegistryRoot::kClassesRoot, ".ins", "", "x-internet-signup");
    h.registry.SetString(RegistryRoot::kClassesRoot, "x-internet-signup\\Shell\\Open\\command", "",
                         "\"" + std::string(kWizard) + "\" \"%1\"");
    // A fixed seed lets NextFileName predict the file the program will write.
    values.random.seed(7);
    window = std::make_unique<AccountWindow>(context);
    // Growth is run here so typing and clicking happen at the controls' final places.
    F().Show();
    Grow(F());
  }
  Form& F() { return window->GetForm(); }
  // Fields index the "txtInput" control array.
  TextBox& Box(Field f) { return F().Get<TextBox>("txtInput", f); }
  Image& Picture(int i) { return F().Get<Image>("imgButton", i); }
  // Clicks the resting picture of the "Show more" pair, then runs the growth to the extended
  // height.
  void ShowMore() {
    h.ui.Click(Picture(2 * AccountWindow::kShowMorePair));
    Grow(F());
  }
  // Once extended, the lit "Show less" picture only appears while the pointer is over the "Show
  // more" place, so the hover must come before the click aimed at it.
  void ShowLess() {
    h.ui.Hover(Picture(2 * AccountWindow::kShowMorePair));  // lights "Show less" in its place
    h.ui.Click(Picture(2 * AccountWindow::kShowLessPair + 1));
    Grow(F());
  }
  // These are the three fields the creation refuses to go without.
  void TypeDialUp(const char* user, const char* password, const char* phone) {
    h.ui.Type(Box(AccountWindow::kDialupUser), user);
    h.ui.Type(Box(AccountWindow::kDialupPassword), password);
    h.ui.Type(Box(AccountWindow::kPhone), phone);
  }
  // The name the next account's file gets, drawn from a copy of the program's generator.
  std::string NextFileName() {
    // Drawing from a copy leaves values.random untouched, so the program's next draw yields the
    // same number.
    std::minstd_rand copy = values.random;
    // A draw of 4242 gives "4242.ins": to_string adds no padding.
    return std::to_string(std::uniform_int_distribution<int>(0, 99999)(copy)) + ".ins";
  }
};

// Servers and the SMTP box come from kConfig, the dial-up user is capped at 200 characters, both
// passwords are masked with '*', and the phone field is not masked.
TEST_F(AccountCreatorFixture, LoadsTheProvidersDefaults) {
  EXPECT_EQ(Box(AccountWindow::kPop3Server).Text(), "pop3.larkspur.example");
  EXPECT_EQ(Box(AccountWindow::kSmtpServer).Text(), "smtp.larkspur.example");
  EXPECT_TRUE(F().Get<CheckBox>("chSMTP").Checked());
  EXPECT_EQ(Box(AccountWindow::kDialupUser).MaxLength(), 200);
  EXPECT_EQ(Box(AccountWindow::kDialupPassword).PasswordChar(), '*');
  EXPECT_EQ(Box(AccountWindow::kMailPassword).PasswordChar(), '*');
  EXPECT_EQ(Box(AccountWindow::kPhone).PasswordChar(), 0);
}

// The box follows the number the value starts with, judged by these cases: "2 please", "-1" and
// "0.5" tick it, while "0", an empty value, "yes" and "." leave it clear.
TEST_F(AccountCreatorFixture, TheSmtpAuthNumberTicksTheBox) {
  const std::pair<const char*, bool> cases[] = {{"1", true},  {"2 please", true}, {"-1", true},   {"0.5", true},
                                                {"0", false}, {"", false},        {"yes", false}, {".", false}};
  for (const auto& [value, ticked] : cases) {
    // Only this key is written, and each case gets its own window, shown and unloaded, so no case
    // sees another's settings.
    files.WriteAll(values.ini_path, std::string("[Connection Creator]\r\nSMTPAuth=") + value + "\r\n");
    AccountWindow fresh(context);
    fresh.GetForm().Show();
    EXPECT_EQ(fresh.GetForm().Get<CheckBox>("chSMTP").Checked(), ticked) << "SMTPAuth=" << value;
    fresh.GetForm().Unload();
  }
}

// Before "Show more", the dial-up user fills the address (plus DefaultEmailSuffix) and the mail
// user (plus DefaultEmailUsernameSuffix), the password is copied, and the phone changes neither.
TEST_F(AccountCreatorFixture, MailFieldsFollowTheDialUpFieldsUntilShowMore) {
  h.ui.Type(Box(AccountWindow::kDialupUser), "ann");
  EXPECT_EQ(Box(AccountWindow::kEmail).Text(), "ann@larkspur.example");
  EXPECT_EQ(Box(AccountWindow::kMailUser).Text(), "ann@mail.larkspur.example");
  h.ui.Type(Box(AccountWindow::kDialupPassword), "pw");
  EXPECT_EQ(Box(AccountWindow::kMailPassword).Text(), "pw");
  h.ui.Type(Box(AccountWindow::kPhone), "5550100");
  EXPECT_EQ(Box(AccountWindow::kEmail).Text(), "ann@larkspur.example");

  ShowMore();
  // Type appends, so the dial-up user becomes "anne", yet the address no longer follows it.
  h.ui.Type(Box(AccountWindow::kDialupUser), "e");
  h.ui.Type(Box(AccountWindow::kDialupPassword), "2");
  EXPECT_EQ(Box(AccountWindow::kEmail).Text(), "ann@larkspur.example");
  EXPECT_EQ(Box(AccountWindow::kMailPassword).Text(), "pw");
  // Hand edits: the address becomes "…examplex" and both servers gain a trailing "x".
  h.ui.Type(Box(AccountWindow::kEmail), "x");
  h.ui.Type(Box(AccountWindow::kPop3Server), "x");
  h.ui.Type(Box(AccountWindow::kSmtpServer), "x");

  // "Show less" puts the servers back and keeps the hand-edited address until the user name changes.
  ShowLess();
  EXPECT_FALSE(window->Expand().Extended());
  EXPECT_EQ(Box(AccountWindow::kPop3Server).Text(), "pop3.larkspur.example");
  EXPECT_EQ(Box(AccountWindow::kSmtpServer).Text(), "smtp.larkspur.example");
  EXPECT_EQ(Box(AccountWindow::kEmail).Text(), "ann@larkspur.examplex");
  // Changing the user name rebuilds the address: "anne" plus "!" gives "anne!" and the suffix
  // replaces the hand edit.
  h.ui.Type(Box(AccountWindow::kDialupUser), "!");
  EXPECT_EQ(Box(AccountWindow::kEmail).Text(), "anne!@larkspur.example");
}

// With no DefaultEmailUsernameSuffix key, the mail user is the dial-up user unchanged.
TEST_F(AccountCreatorFixture, WithoutAUserNameSuffixTheMailUserIsTheDialUpUser) {
  files.WriteAll(values.ini_path, "[Connection Creator]\r\nDefaultEmailSuffix=@l.example\r\n");
  AccountWindow fresh(context);
  fresh.GetForm().Show();
  h.ui.Type(fresh.GetForm().Get<TextBox>("txtInput", AccountWindow::kDialupUser), "bo");
  EXPECT_EQ(fresh.GetForm().Get<TextBox>("txtInput", AccountWindow::kMailUser).Text(), "bo");
  fresh.GetForm().Unload();
}

TEST_F(AccountCreatorFixture, WritesTheSettingsFileAndHandsItsShortPathToTheWizard) {
  // Predicted before anything is typed, so no draw happens in between.
  const std::string name = NextFileName();
  TypeDialUp("ann", "s3cret", "555-0100");
  // The first label of the button strip creates the account.
  h.ui.Click(F().Get<Label>("lblButtons", 0));

  ASSERT_EQ(h.programs.started.size(), 1u);
  EXPECT_EQ(h.programs.started[0].program, kWizard);
  // The quoted program path, a blank, then the short path unquoted: the quotes around "%1" are not
  // carried over.
  EXPECT_EQ(h.programs.started[0].command_line, "\"" + std::string(kWizard) + "\" " + kShortTemp + name);
  // Success unloads the form and shows no message box.
  EXPECT_FALSE(F().Loaded());
  EXPECT_TRUE(h.boxes.shown.empty());

  // The template as carried, then the keys in their order; "Entry" replaced whole.
  const std::string expected = Lines({
      "[Entry]",
      "Entry_Name=Larkspur Broadband",
      "",
      "[Device] ",
      "Type=modem",
      "",
      "[User]",
      "Requires_Logon = Yes",
      "Display_Password = No",
      "Name=ann@dialup.larkspur.example",
      "Password=s3cret",
      "",
      "[Phone]",
      "Country_Code = 1",
      "Country_ID = 1",
      "Dial_As_Is = Yes",
      "Phone_Number=555-0100",
      "Area_Code=",
      "",
      "[Server]",
      "SW_Compress = Yes",
      "PW_Encrypt = No",
      "Type=PPP",
      "Negotiate_TCP/IP=Yes",
      "Negotiate_IPX/SPX=No",
      "Negotiate_NetBEUI = No",
      "Network_Logon = No",
      "",
      "[TCP/IP]",
      "Specify_IP_Address = No",
      "Specify_Server_Address = No",
      "IP_Header_Compress = Yes",
      "Gateway_On_Remote = Yes",
      "",
      "[Branding]",
      "BrowserDefault = 2",
      "Type=1",
      "Wizard_Version=5.50.4309.1200",
      "Language Locale = EN",
      "Language Id = 1033",
      "CMUseCustom = 0",
      "Version=1,0,0,5",
      "Configuration ID=",
      "IE4 Welcome Msg=0",
      "Serverless = 0",
      "NoDial = 0",
      "Global=1",
      "Platform = 2",
      "SFN = 1",
      "CompanyName=Larkspur Broadband",
      "Window_Title_CN=Larkspur Broadband Connection",
      "Window_Title=Larkspur Sign-Up",
      "",
      "[Internet_Mail]",
      "Default_Client = Yes",
      "Install_Mail_16 = 0",
      "Logon_Using_SPA = No",
      "Use_IMAP = No",
      "Email_Address=ann@larkspur.example",
      "Email_Name=ann@larkspur.example",
      "POP_Server=pop3.larkspur.example",
      "POP_Logon_Name=ann@mail.larkspur.example",
      "POP_Logon_Password=s3cret",
      "SMTP_Server=smtp.larkspur.example",
      "SMTP_Logon_Name=ann@mail.larkspur.example",
      "SMTP_Logon_Password=s3cret",
      "SMTP_Logon_Required=1",
      "Window_Title=Larkspur Mail",
      "",
      "[URL]",
      "NoWelcome = 1",
      "Home_Page=http://www.larkspur.example/",
      "Search_Page=http://www.larkspur.example/search",
      "Quick_Link_1=http://support.larkspur.example/",
      "Quick_Link_1_Name=Larkspur Support",
      "FirstHomePage=http://www.larkspur.example/welcome",
      "Signup=http://www.larkspur.example/signup",
  });
  // Read from the long path; here the dial-up name gains DUNLoginSuffix, SMTP_Logon_Required
  // carries SMTPAuth, and the Branding, Mail and URL keys map one to one from kConfig.
  EXPECT_EQ(files.ReadAll(kTemp + name), expected);

  // The passwords stay on the disk only while the wizard runs.
  h.ui.Wait(std::chrono::seconds(5));
  // Time alone does not remove the file while the started program runs.
  EXPECT_TRUE(files.Exists(kTemp + name));
  // Ends the only started program; one check interval later the keeper has noticed and deleted the
  // file.
  h.programs.End(0);
  h.ui.Wait(HandedFiles::kCheckInterval);
  EXPECT_FALSE(files.Exists(kTemp + name));
}

TEST_F(AccountCreatorFixture, AFileStillHandedOverGoesWithTheProgram) {
  const std::string name = NextFileName();
  TypeDialUp("ann", "s3cret", "555-0100");
  h.ui.PressKey(Box(AccountWindow::kPhone), kKeyReturn);  // Enter in any field creates the account
  // Stops the test here if creation wrote no file, since the next check would then pass for the
  // wrong reason.
  ASSERT_TRUE(files.Exists(kTemp + name));
  window.reset();  // as the launcher does when the program ends
  EXPECT_FALSE(files.Exists(kTemp + name));
}

// Escape leaves the window as it is; Enter with the password empty shows one warning box, writes
// nothing and keeps the form loaded.
TEST_F(AccountCreatorFixture, EscapeDoesNothingAndMissingFieldsAreRefused) {
  TypeDialUp("ann", "", "555-0100");
  h.ui.PressKey(Box(AccountWindow::kDialupUser), kKeyEscape);
  EXPECT_TRUE(F().Visible());
  EXPECT_TRUE(h.boxes.shown.empty());
  // The write count is taken after typing, so any write by the refused creation shows up as a
  // difference.
  const int writes = files.writes;
  h.ui.PressKey(Box(AccountWindow::kDialupUser), kKeyReturn);
  ASSERT_EQ(h.boxes.shown.size(), 1u);
  EXPECT_EQ(h.boxes.shown[0].text, "Username, Password and Phone Number must be specified.");
  EXPECT_EQ(h.boxes.shown[0].flags, kMbOk | kMbIconWarning | kMbSetForeground);
  EXPECT_EQ(files.writes, writes);
  EXPECT_TRUE(F().Loaded());
}

// With the profile writer set to fail, the user sees an error box, no program is started, the
// window stays, and nothing is left at the predicted path.
TEST_F(AccountCreatorFixture, AFailedWriteIsReportedAndLeavesNoFile) {
  const std::string name = NextFileName();
  h.profile_writer.fail_from = 5;
  TypeDialUp("ann", "s3cret", "555-0100");
  h.ui.Click(F().Get<Label>("lblButtons", 0));
  ASSERT_EQ(h.boxes.shown.size(), 1u);
  EXPECT_EQ(h.boxes.shown[0].text, "Unable to start connection wizard. An error occurred");
  EXPECT_EQ(h.boxes.shown[0].flags, kMbOk | kMbIconError | kMbSetForeground);
  EXPECT_TRUE(h.programs.started.empty());
  EXPECT_TRUE(F().Visible());
  EXPECT_FALSE(files.Exists(kTemp + name));
}

// When the program cannot be started, no box is shown, the window stays, and the written file is
// deleted.
TEST_F(AccountCreatorFixture, WithoutAWizardTheWindowStaysAndTheFileGoes) {
  const std::string name = NextFileName();
  h.programs.refuse = true;
  TypeDialUp("ann", "s3cret", "555-0100");
  h.ui.Click(F().Get<Label>("lblButtons", 0));
  EXPECT_TRUE(h.boxes.shown.empty());
  EXPECT_TRUE(F().Visible());
  EXPECT_FALSE(files.Exists(kTemp + name));
}

// After a successful creation, showing again starts collapsed (height 210, strip at 172) with
// every typed field empty and the edited POP3 server back at its default.
TEST_F(AccountCreatorFixture, TheNextOpeningAfterACreatedAccountStartsFromTheDefaults) {
  ShowMore();
  TypeDialUp("ann", "s3cret", "555-0100");
  h.ui.Type(Box(AccountWindow::kPop3Server), "x");
  h.ui.Click(F().Get<Label>("lblButtons", 0));
  ASSERT_FALSE(F().Loaded());
  F().Show();
  Grow(F());
  EXPECT_FALSE(window->Expand().Extended());
  EXPECT_EQ(F().Height(), 210);
  EXPECT_EQ(F().Get<Frame>("pic").Bounds().top, 172);
  for (const Field f : {AccountWindow::kDialupUser, AccountWindow::kDialupPassword, AccountWindow::kPhone,
                        AccountWindow::kEmail, AccountWindow::kMailUser, AccountWindow::kMailPassword}) {
    EXPECT_EQ(Box(f).Text(), "") << f;
  }
  EXPECT_EQ(Box(AccountWindow::kPop3Server).Text(), "pop3.larkspur.example");
}

}  // namespace
}  // namespace kx::test
