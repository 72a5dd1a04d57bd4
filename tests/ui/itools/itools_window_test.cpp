// The Internet and Email Tools window on the headless backend: its load, the sections and panels,
// the one dispatcher with its clicks and Enter keys, the key filter of the server fields, the
// error lookup, the browser repairs, adding a mail account and the refusals to close.

#include "ui/itools/itools_window.h"

#include <gtest/gtest.h>

#include "fake_mail_tool.h"
#include "log/log_page.h"
#include "log/log_rows.h"
#include "program_resources.h"
#include "ui/chrome/chrome_description.h"
#include "ui/chrome/tool_window_fixture.h"
#include "ui/forms/keys.h"
#include "ui/itools/browser_settings.h"
#include "ui/itools/error_lookup.h"
#include "ui/itools/mail_account.h"

namespace kx::test {
namespace {

using namespace itools;

// Configuration written to the ini file before each test. The spaces around the POP3 server are
// trimmed on load, so the fields show "pop.acme.example". The port "110abc" is read as 110 from
// its leading digits. No SMTP port is given, so that port stays 0. Lines end in CRLF, as the file
// reader expects.
constexpr char kConfig[] =
    "[Internet and Email Tools]\r\n"
    "DefaultPOP3Server= pop.acme.example \r\n"
    "DefaultSMTPServer=smtp.acme.example\r\n"
    "DefaultPOP3Port=110abc\r\n";

// Builds the tools window on the shared tool-window context and puts fake mail tools in both mail
// slots. Presses, lines, clicks and ticks meant for the account test and the mailbox cleaner are
// recorded there instead of driving real mail sessions.
struct IToolsFixture : ToolWindowFixture {
  std::unique_ptr<IToolsWindow> window;
  FakeMailTool* test_tool = nullptr;
  FakeMailTool* cleaner_tool = nullptr;

  void SetUp() override {
    ToolWindowFixture::SetUp();
    // The error-lookup pages come from these resources. The lookup test compares the display with
    // MailErrorPage over the same resources, so they must be loaded before the window exists.
    LoadErrorLookupResources(h.resources);
    // The configuration must be in place before the window is built and loaded, because loading
    // fills the server fields and the mail state from it.
    files.WriteAll(values.ini_path, kConfig);
    window = std::make_unique<IToolsWindow>(context);
    // Both fakes are installed before the form is shown. Every press or tick a test makes
    // therefore reaches a fake, and the returned references are kept for the checks.
    test_tool = &InstallFake(*window, MailSlot::kAccountTest);
    cleaner_tool = &InstallFake(*window, MailSlot::kMailboxCleaner);
  }
  Form& F() { return window->GetForm(); }
  void Open() {
    F().Show();
    Grow(F());
  }
  // Each button's caption label is indexed by the same action number that RunAction and the mail
  // tools' presses use. Pressing a button is a click on its caption.
  Label& Caption(int k) { return F().Get<Label>("lblButtons", k); }
  void Press(int k) { h.ui.Click(Caption(k)); }
  // The text boxes share one control array, and tests address them by index: 0–1 error codes, 2
  // home page, 3–6 account test, 7–11 add account, 12–14 mailbox cleaner.
  TextBox& Field(int i) { return F().Get<TextBox>("txtInput", i); }
  Frame& Panel(const char* name) { return F().Get<Frame>(name); }
  // The panel a user sees at a point of the window: the topmost shown frame there.
  std::string PanelAt(Point at) {
    // Children are walked from the back because the last child is drawn on top. The first shown
    // frame found that contains the point is therefore the one the user sees. Hidden frames are
    // skipped even if they cover the point, and "" means no frame is there.
    const auto children = F().ChildrenOf(nullptr);
    for (auto it = children.rbegin(); it != children.rend(); ++it) {
      if ((*it)->Kind() == ControlKind::kFrame && (*it)->Shown() && (*it)->Bounds().Contains(at)) return (*it)->Name();
    }
    return "";
  }
  std::vector<ShownMessage>& Boxes() { return h.boxes.shown; }
  // Returns "" when no box has been shown, so a case expecting no box can be compared with ""
  // directly.
  std::string LastBox() { return Boxes().empty() ? "" : Boxes().back().text; }
  // Reads the browser start page from the fake registry. It is nullopt when nothing has been
  // written, which the home-page cases use to tell "not written" apart from an empty value.
  std::optional<std::string> StartPage() {
    return h.registry.GetString(RegistryRoot::kCurrentUser, kBrowserMainKey, "Start Page");
  }
};

// The tool panels start at y 90 and the section panels at y 40, so y 70 lies inside the section
// panels only.
constexpr Point kUpperArea{200, 70};   // covered by every section panel only
// y 300 lies below the tool panels' top and the error display's top at y 150, so any of these can
// be in front here.
constexpr Point kLowerArea{200, 300};  // covered by the mail tool panels and the error display too

TEST_F(IToolsFixture, LoadsWithTheErrorLookupInFrontAndTheConfiguredServers) {
  Open();
  EXPECT_EQ(F().Caption(), "Acme Internet and Email Tools");
  // The window is placed against the launcher: its left is the launcher's left plus 15
  // (271+15=286), and its top is the launcher's bottom edge less one (80+121-1=200).
  EXPECT_EQ(F().Bounds(), RectAt(271 + 15, 80 + 121 - 1, 451, 381));
  EXPECT_FALSE(docking.IsRegistered(F()));
  EXPECT_EQ(F().Get<Label>("lbl", 0).Text(), "Internet && Email Tools");
  EXPECT_EQ(F().Get<Label>("lblTitle").Text(), "Error Lookup");
  // Error Lookup is the section in front after loading, so it covers both probe points while every
  // other panel stays hidden.
  EXPECT_EQ(PanelAt(kUpperArea), "frErrLookup");
  EXPECT_EQ(PanelAt(kLowerArea), "frErrLookup");
  for (const char* hidden : {"frErrDisplay", "frITools", "frETools", "frETest", "frAddAccount", "frMailboxCleaner"}) {
    EXPECT_FALSE(Panel(hidden).Visible()) << hidden;
  }
  EXPECT_EQ(Field(3).Text(), "pop.acme.example");
  // The POP3 server fills both the account-test field (3) and the cleaner's field (12).
  EXPECT_EQ(Field(12).Text(), "pop.acme.example");
  EXPECT_EQ(Field(4).Text(), "smtp.acme.example");
  EXPECT_EQ(window->Mail().pop3_host, "pop.acme.example");
  EXPECT_EQ(window->Mail().smtp_host, "smtp.acme.example");
  EXPECT_EQ(window->Mail().pop3_port, 110);
  // No DefaultSMTPPort key exists, so the SMTP port keeps its zero default.
  EXPECT_EQ(window->Mail().smtp_port, 0);  // not configured
  const std::string tail(kPageTail);
  // An empty log is the page's head followed at once by the common tail, with no rows between
  // them.
  EXPECT_EQ(F().Get<HtmlView>("edht").Page(), std::string(kEmailTestHead) + tail);
  EXPECT_EQ(F().Get<HtmlView>("cdht").Page(), std::string(kMailboxCleanerHead) + tail);
  EXPECT_TRUE(F().Get<HtmlView>("edht").ScrollBars());
  // The error display starts empty and without scroll bars. Only a found page turns them on.
  EXPECT_EQ(F().Get<HtmlView>("dht").Page(), "");
  EXPECT_FALSE(F().Get<HtmlView>("dht").ScrollBars());
  EXPECT_NE(window->Socket(), nullptr);
  EXPECT_EQ(Caption(kStartTest).Text(), "Start Test");
  EXPECT_EQ(Caption(kLogin).Text(), "Login");
  EXPECT_FALSE(F().GetTimer("tmETest").Enabled());
  EXPECT_FALSE(F().GetTimer("tmMBCleaner").Enabled());
  // These intervals set the tick counts checked later: 1000 ms gives 2 ticks at 500 ms and 10
  // ticks at 100 ms.
  EXPECT_EQ(F().GetTimer("tmETest").Interval(), 500);
  EXPECT_EQ(F().GetTimer("tmMBCleaner").Interval(), 100);
}

// Section buttons raise their own panel over both probe points and set the title. Tool buttons
// raise only a lower panel and keep the section title. Pressing Email Tools again puts its own
// panel back in front below.
TEST_F(IToolsFixture, SectionsAndToolPanelsRaiseWithoutHidingOthers) {
  Open();
  struct Step {
    int button;
    const char* upper;  // in front above the tool panels' line
    const char* lower;  // in front below it
    const char* title;
  } steps[] = {
      {kInternetTools, "frITools", "frITools", "Internet Tools"},
      {kEmailTools, "frETools", "frETools", "Email Tools"},
      {kMailboxCleaner, "frETools", "frMailboxCleaner", "Email Tools"},
      {kEmailAccountTest, "frETools", "frETest", "Email Tools"},
      {kEmailTools, "frETools", "frETools", "Email Tools"},
      {kMailboxCleaner, "frETools", "frMailboxCleaner", "Email Tools"},
      {kErrorLookup, "frErrLookup", "frErrLookup", "Error Lookup"},
  };
  // Press comes before SCOPED_TRACE only for order of reading; the trace covers the checks that
  // follow.
  for (const Step& s : steps) {
    Press(s.button);
    SCOPED_TRACE(s.button);
    EXPECT_EQ(PanelAt(kUpperArea), s.upper);
    EXPECT_EQ(PanelAt(kLowerArea), s.lower);
    EXPECT_EQ(F().Get<Label>("lblTitle").Text(), s.title);
  }
  // Panels stay shown at their places once raised.
  EXPECT_EQ(Panel("frETools").Bounds().TopLeft(), (Point{112, 40}));
  EXPECT_EQ(Panel("frMailboxCleaner").Bounds().TopLeft(), (Point{112, 90}));
  EXPECT_TRUE(Panel("frMailboxCleaner").Visible());
  EXPECT_TRUE(Panel("frITools").Visible());
}

// Raising another panel does not reset the cleaner panel, so text typed into its user field (13)
// is still there when it comes back.
TEST_F(IToolsFixture, TheCleanerPanelComesBackAsItWasLeft) {
  Open();
  Press(kEmailTools);
  Press(kMailboxCleaner);
  h.ui.Type(Field(13), "ann");
  Press(kEmailTools);
  EXPECT_EQ(PanelAt(kLowerArea), "frETools");
  Press(kMailboxCleaner);
  EXPECT_EQ(PanelAt(kLowerArea), "frMailboxCleaner");
  EXPECT_EQ(Field(13).Text(), "ann");
}

// Each button has a picture pair: index 2k is the resting picture and 2k+1 the lit one. A click on
// either picture, or on the caption, runs the same action.
TEST_F(IToolsFixture, EitherPictureOrTheCaptionPressesAButton) {
  Open();
  // The resting picture is made visible first, since a click can only land on a shown control.
  F().Get<Image>("imgButton", 2 * kInternetTools).SetVisible(true);  // resting
  h.ui.Click(F().Get<Image>("imgButton", 2 * kInternetTools));
  EXPECT_EQ(F().Get<Label>("lblTitle").Text(), "Internet Tools");
  // Hovering shows the lit picture. The next click is then aimed at that lit one, as a user's
  // click would be.
  h.ui.Hover(F().Get<Image>("imgButton", 2 * kEmailTools));  // lights the pair: the click lands on the lit one
  EXPECT_TRUE(F().Get<Image>("imgButton", 2 * kEmailTools + 1).Visible());
  h.ui.Click(F().Get<Image>("imgButton", 2 * kEmailTools + 1));
  EXPECT_EQ(F().Get<Label>("lblTitle").Text(), "Email Tools");
  Press(kEmailAccountTest);
  EXPECT_EQ(PanelAt(kLowerArea), "frETest");
}

// Hovering a section caption changes its colour while the other captions keep the normal one.
// Moving the pointer over a panel's background returns every caption to normal. A tool caption
// lights its picture and shows its own colour and tooltip.
TEST_F(IToolsFixture, SectionCaptionsLightUpAndPanelCaptionsKeepTheirColour) {
  Open();
  h.ui.Hover(Caption(kEmailTools));
  EXPECT_EQ(Caption(kEmailTools).ForeColour(), 0x00E0C4C4u);
  EXPECT_EQ(Caption(kErrorLookup).ForeColour(), 0x00AE8888u);
  h.ui.MovePointer(F(), kLowerArea);  // over a panel's background
  EXPECT_EQ(Caption(kEmailTools).ForeColour(), 0x00AE8888u);
  h.ui.Hover(Caption(kLookupDunError));
  EXPECT_TRUE(F().Get<Image>("imgButton", 2 * kLookupDunError + 1).Visible());
  EXPECT_EQ(Caption(kLookupDunError).ForeColour(), 0x008C5C5Cu);
  EXPECT_EQ(Caption(kLookupDunError).ToolTip(), "Allows you to lookup the meaning of a specific Dial-Up error code");
  EXPECT_EQ(F().Get<Image>("imgButton", 44).ToolTip(), "Close");
}

// The two mail logs are log views like every other: each copies its own rows, never the other's.
TEST_F(IToolsFixture, EachMailLogCopiesItsOwnRows) {
  // Rows are added straight to each log. Copying from either view must then yield exactly that
  // view's single row, whether through the context menu or Ctrl+C.
  Open();
  window->Log(MailSlot::kAccountTest).AddTimedRow(PlainMessage("Email Test Started"));
  window->Log(MailSlot::kMailboxCleaner).AddTimedRow(PlainMessage("Logging in"));
  window->RunAction(kEmailTools);
  window->RunAction(kEmailAccountTest);
  ASSERT_TRUE(h.ui.ChooseMenuItem(F().Get<HtmlView>("edht"), "Copy log"));
  EXPECT_EQ(h.clipboard.text, "9:00:00 AM\tEmail Test Started\r\n");
  window->RunAction(kMailboxCleaner);
  h.ui.PressKey(F().Get<HtmlView>("cdht"), 'C', kCtrlKey);
  EXPECT_EQ(h.clipboard.text, "9:00:00 AM\tLogging in\r\n");
}

// For each field, Enter must run that field's action, leave the text unchanged and reach at most
// one mail tool. Fields 0–1 look up an error and raise the display. Field 2 with no URL warns.
// Fields 3–6 start the test. Fields 7–11 with empty fields warn. Fields 12–13 do nothing, and
// field 14 logs in.
TEST_F(IToolsFixture, EnterRunsTheActionOfItsFieldAndIsSwallowed) {
  Open();
  Press(kInternetTools);
  Press(kEmailTools);
  for (const char* panel : {"frETest", "frAddAccount", "frMailboxCleaner"}) {
    // The mail panels and the error-lookup panel are shown so that every field can take the key.
    Panel(panel).SetVisible(true);  // every field in reach of the keyboard
  }
  Panel("frErrLookup").SetVisible(true);
  struct Case {
    int field;
    int tool_press;           // what a mail tool hears, -1 for nothing
    const char* box;          // the box that follows, "" for none
    bool error_page = false;  // the error display is raised
  } cases[] = {
      {0, -1, "", true},
      {1, -1, "", true},
      {2, -1, "Please Enter a URL First !!"},
      {3, kStartTest, ""},
      {4, kStartTest, ""},
      {5, kStartTest, ""},
      {6, kStartTest, ""},
      {7, -1, "Please fill out all the fields first !"},
      {8, -1, "Please fill out all the fields first !"},
      {9, -1, "Please fill out all the fields first !"},
      {10, -1, "Please fill out all the fields first !"},
      {11, -1, "Please fill out all the fields first !"},
      {12, -1, ""},
      {13, -1, ""},
      {14, kLogin, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.field);
    Boxes().clear();
    test_tool->presses.clear();
    cleaner_tool->presses.clear();
    // The display is hidden before each case, so its visibility afterwards shows what this Enter
    // did alone.
    Panel("frErrDisplay").SetVisible(false);
    const std::string before = Field(c.field).Text();
    h.ui.PressKey(Field(c.field), kKeyReturn);
    EXPECT_EQ(Field(c.field).Text(), before);  // no line break, no beep
    // The presses heard by both fakes are merged. A press routed to the wrong tool, or heard
    // twice, therefore fails the comparison.
    std::vector<int> heard = test_tool->presses;
    heard.insert(heard.end(), cleaner_tool->presses.begin(), cleaner_tool->presses.end());
    EXPECT_EQ(heard, c.tool_press < 0 ? std::vector<int>{} : std::vector<int>{c.tool_press});
    EXPECT_EQ(LastBox(), c.box);
    EXPECT_EQ(Panel("frErrDisplay").Visible(), c.error_page);
  }
}

// The mail-server fields 3, 4 and 12 keep only letters, digits, dots, hyphens and colons. For
// example, "pop 3_x.example:110" loses its space and underscore. The add-account server fields 9
// and 10 also drop the colon. Field 5 is not a server field and keeps everything.
TEST_F(IToolsFixture, ServerFieldsTakeOnlyHostCharactersAndTwoOfThemNoColon) {
  Open();
  for (const char* panel : {"frETest", "frAddAccount", "frMailboxCleaner"}) Panel(panel).SetVisible(true);
  struct Case {
    int field;
    const char* typed;
    const char* kept;
  } cases[] = {
      {3, "pop 3_x.example:110", "pop3x.example:110"},
      {4, "smtp.acme-1.example:25", "smtp.acme-1.example:25"},
      {12, "Pop.Example:995!", "Pop.Example:995"},
      {9, "pop.example:110", "pop.example110"},
      {10, ":", ""},
      {5, "any name_ :", "any name_ :"},  // not a server field
  };
  for (const Case& c : cases) {
    Field(c.field).SetText("");
    h.ui.Type(Field(c.field), c.typed);
    EXPECT_EQ(Field(c.field).Text(), c.kept) << c.field;
  }
  // Backspace is let through the filter, so typing "x" and then deleting it restores the earlier
  // text.
  h.ui.Type(Field(3), "x");
  h.ui.PressKey(Field(3), kKeyBack);
  EXPECT_EQ(Field(3).Text(), "pop3x.example:110");
  // What is pasted is not filtered, and the clipboard's keys reach the box.
  F().InputTextChanged(Field(9), "pasted host:110");
  EXPECT_EQ(Field(9).Text(), "pasted host:110");
  // Ctrl+C, Ctrl+V and Ctrl+X arrive as control codes 3, 22 and 24. The filter returns them
  // unchanged so the box can act on them.
  for (const char clipboard_key : {'\x03', '\x16', '\x18'}) {
    EXPECT_EQ(F().InputKeyPress(&Field(9), clipboard_key), clipboard_key);
  }
  // Any other control code, here Ctrl+A, is swallowed: the filter returns 0.
  EXPECT_EQ(F().InputKeyPress(&Field(9), '\x01'), 0);
}

// Each press of Add Email Account reads the configuration again. An edited server field is
// overwritten, and a server missing from the configuration leaves its field empty.
TEST_F(IToolsFixture, AddEmailAccountRefillsTheServersFromTheConfigurationEachTime) {
  Open();
  Press(kEmailTools);
  Press(kAddEmailAccount);
  EXPECT_EQ(PanelAt(kLowerArea), "frAddAccount");
  EXPECT_EQ(Field(9).Text(), "pop.acme.example");
  EXPECT_EQ(Field(10).Text(), "smtp.acme.example");
  h.ui.Type(Field(9), "x");
  files.WriteAll(values.ini_path, "[Internet and Email Tools]\r\nDefaultSMTPServer=mail.acme.example\r\n");
  Press(kAddEmailAccount);
  EXPECT_EQ(Field(9).Text(), "");
  EXPECT_EQ(Field(10).Text(), "mail.acme.example");
}

TEST_F(IToolsFixture, AddAccountWritesTheFieldsWithTheConfiguredAuthentication) {
  // OESMTPAuth=1 in the configuration makes the account's "SMTP Use Sicily" value 2.
  files.WriteAll(values.ini_path, std::string(kConfig) + "OESMTPAuth=1\r\n");
  Open();
  Press(kEmailTools);
  Press(kAddEmailAccount);
  h.ui.Type(Field(7), "Ann Smith");
  h.ui.Type(Field(8), "ann@acme.example");
  h.ui.Type(Field(11), "ann");
  Press(kAddAccount);
  EXPECT_EQ(LastBox(), "Email Account Added.");
  // Enter in the last add-account field adds the same account a second time. It lands under the
  // next number, 00000002.
  h.ui.PressKey(Field(11), kKeyReturn);
  const std::string second = std::string(kMailAccountsKey) + "\\00000002";
  EXPECT_EQ(h.registry.GetString(RegistryRoot::kCurrentUser, second, "POP3 Server"), "pop.acme.example");
  EXPECT_EQ(h.registry.GetString(RegistryRoot::kCurrentUser, second, "SMTP Display Name"), "Ann Smith");
  EXPECT_EQ(h.registry.GetDword(RegistryRoot::kCurrentUser, second, "SMTP Use Sicily"), 2u);
}

// The error display opens below the code fields at y 150 and covers the lower probe point, while
// the lookup fields stay in front above. Scroll bars are turned on by the first page found and are
// never turned off by a later miss.
TEST_F(IToolsFixture, ErrorLookupShowsThePageBelowTheCodeFields) {
  Open();
  h.ui.Type(Field(0), "620");
  Press(kLookupDunError);
  auto& display = F().Get<HtmlView>("dht");
  EXPECT_EQ(Panel("frErrDisplay").Bounds().TopLeft(), (Point{112, 150}));
  EXPECT_EQ(PanelAt(kLowerArea), "frErrDisplay");
  EXPECT_EQ(PanelAt(kUpperArea), "frErrLookup");  // the fields stay in reach
  EXPECT_NE(display.Page().find("Not found"), std::string::npos);
  EXPECT_FALSE(display.ScrollBars());  // a page not found leaves them as they were

  h.ui.Type(Field(1), "0x800ccc0d");
  h.ui.PressKey(Field(1), kKeyReturn);
  EXPECT_EQ(display.Page(), MailErrorPage(h.resources, "0x800ccc0d").page);
  EXPECT_TRUE(display.ScrollBars());

  // A code such as "690.5" also finds no page, but the scroll bars stay on from the earlier found
  // page.
  Field(0).SetText("690.5");
  Press(kLookupDunError);
  EXPECT_NE(display.Page().find("Not found"), std::string::npos);
  EXPECT_TRUE(display.ScrollBars());  // once on, they stay on
}

TEST_F(IToolsFixture, SetHomepageWritesTheStartPage) {
  Open();
  Press(kInternetTools);
  struct Case {
    const char* typed;
    const char* written;  // null: nothing written
    const char* box;
  } cases[] = {
      {"www.acme.example", "http://www.acme.example", "Home Page Set."},
      {"  HTTP://Acme.Example/Start  ", "HTTP://Acme.Example/Start", "Home Page Set."},
      {"About:Blank", "About:Blank", "Home Page Set."},
      {"https://secure.acme.example", "https://secure.acme.example", "Home Page Set."},
      {"HTTPS://Secure.Example", "HTTPS://Secure.Example", "Home Page Set."},
      {"http:/acme.example", "http://http:/acme.example", "Home Page Set."},
      {"about:blank/x", "http://about:blank/x", "Home Page Set."},
      {"   ", nullptr, "Please Enter a URL First !!"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    // A fresh registry for each case means nullopt can only mean this press wrote nothing.
    h.registry = FakeRegistry();
    Field(2).SetText(c.typed);
    Press(kSetHomepage);
    EXPECT_EQ(LastBox(), c.box);
    EXPECT_EQ(StartPage(), c.written ? std::optional<std::string>(c.written) : std::nullopt);
  }
  // The blank case runs last and warns. The first case informs.
  EXPECT_EQ(Boxes().back().flags, kMbOk | kMbIconWarning | kMbSetForeground);
  EXPECT_EQ(Boxes().front().flags, kMbOk | kMbIconInformation | kMbSetForeground);
  // A registry that refuses changes nothing that the user is told.
  h.registry.fail_writes_with = 5;
  Field(2).SetText("www.acme.example");
  Press(kSetHomepage);
  EXPECT_EQ(LastBox(), "Home Page Set.");
}

// The connection-settings key is made so there is something to delete. The second press finds
// nothing left, yet it reports the same success.
TEST_F(IToolsFixture, RemoveProxySwitchesItOffAndRemovesTheConnectionSettings) {
  Open();
  Press(kInternetTools);
  h.registry.SetDword(RegistryRoot::kCurrentUser, kInternetSettingsKey, "ProxyEnable", 1, kKeyAllButRead);
  h.registry.SetString(RegistryRoot::kCurrentUser, kConnectionsKey, "DefaultConnectionSettings", "x");
  Press(kRemoveProxy);
  EXPECT_EQ(h.registry.GetDword(RegistryRoot::kCurrentUser, kInternetSettingsKey, "ProxyEnable"), 0u);
  EXPECT_FALSE(h.registry.KeyExists(RegistryRoot::kCurrentUser, kConnectionsKey));
  EXPECT_EQ(LastBox(), "Proxy settings removed.");
  Boxes().clear();
  Press(kRemoveProxy);  // nothing left to remove
  EXPECT_EQ(LastBox(), "Proxy settings removed.");
}

// Groups are deleted in order before any entry. The entry search uses a 2048-byte buffer for each
// of its four calls: the first find, the next for b and for c, and the next that ends the search.
// Every search is closed, and the busy label is hidden again afterwards.
TEST_F(IToolsFixture, ClearCacheDeletesGroupsThenEntries) {
  Open();
  Press(kInternetTools);
  h.url_cache.groups = {7, 9};
  h.url_cache.entries = {{"http://a/"}, {"http://b/"}, {"http://c/"}};
  Press(kClearCache);
  EXPECT_EQ(h.url_cache.deleted_groups, (std::vector<CacheGroupId>{7, 9}));
  EXPECT_EQ(h.url_cache.deleted_urls, (std::vector<std::string>{"http://a/", "http://b/", "http://c/"}));
  EXPECT_TRUE(h.url_cache.entries.empty());
  EXPECT_EQ(h.url_cache.buffer_sizes, std::vector<std::uint32_t>(4, 2048));  // the first, two more, the end
  EXPECT_EQ(h.url_cache.open_searches, 0);
  ASSERT_EQ(Boxes().size(), 1u);
  EXPECT_EQ(Boxes()[0].text, "Your Cache has been cleared !!");
  EXPECT_EQ(Boxes()[0].flags, kMbOk | kMbIconInformation | kMbSetForeground);
  EXPECT_FALSE(F().Get<Label>("lblCache").Visible());
}

// Each failure ends the clearing with exactly one box and no open searches. A refused group search
// reports its error number appended to the text, with a plain OK box. A group search that names
// error 0 counts as finding no groups, so the entries are still cleared. Any failure in the groups
// stops the clearing before the entries.
TEST_F(IToolsFixture, ClearCacheFailuresEndWithTheirBoxes) {
  struct Case {
    const char* name;
    std::function<void(FakeUrlCache&)> set_up;
    const char* box;
    std::uint32_t flags;
    std::vector<std::string> deleted;
  } cases[] = {
      {"empty cache",
       [](FakeUrlCache&) {},
       "Your Cache has been cleared !!",
       kMbOk | kMbIconInformation | kMbSetForeground,
       {}},
      {"group search refused",
       [](FakeUrlCache& c) {
         c.group_search_refused_with = 5;
         c.entries = {{"http://a/"}};
       },
       "An error occurred enumerating the cache groups5",
       kMbOk,
       {}},
      {"group search that names no error finds no groups",
       [](FakeUrlCache& c) {
         c.group_search_refused_with = 0;
         c.entries = {{"http://a/"}};
       },
       "Your Cache has been cleared !!",
       kMbOk | kMbIconInformation | kMbSetForeground,
       {"http://a/"}},
      {"next group fails",
       [](FakeUrlCache& c) {
         c.groups = {1, 2, 3};
         c.groups_before_failure = 1;
         c.next_group_error = 87;
         c.entries = {{"http://a/"}};
       },
       "Error - Not all entries in the cache could be removed !!",
       kMbOk | kMbIconError | kMbSetForeground,
       {}},
      {"an entry too large for the buffer",
       [](FakeUrlCache& c) {
         // The 3000-byte entry does not fit the 2048-byte buffer. Clearing stops there: "a" is
         // already gone, while "big" and "c" stay.
         c.entries = {{"http://a/"}, {"http://big/", 3000}, {"http://c/"}};
       },
       "Error - Not all entries in the cache could be removed !!",
       kMbOk | kMbIconError | kMbSetForeground,
       {"http://a/"}},
      {"the first entry too large",
       [](FakeUrlCache& c) {
         c.entries = {{"http://big/", 2049}, {"http://c/"}};
       },
       "Error - Not all entries in the cache could be removed !!",
       kMbOk | kMbIconError | kMbSetForeground,
       {}},
      {"an entry of exactly the buffer's size",
       [](FakeUrlCache& c) {
         // An entry of exactly the buffer's size fits, so the limit is inclusive.
         c.entries = {{"http://fits/", 2048}};
       },
       "Your Cache has been cleared !!",
       kMbOk | kMbIconInformation | kMbSetForeground,
       {"http://fits/"}},
  };
  Open();
  Press(kInternetTools);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A fresh fake cache for each case keeps the deletions and search counts of one case out of
    // the next.
    h.url_cache = FakeUrlCache();
    c.set_up(h.url_cache);
    Boxes().clear();
    Press(kClearCache);
    ASSERT_EQ(Boxes().size(), 1u);
    EXPECT_EQ(Boxes()[0].text, c.box);
    EXPECT_EQ(Boxes()[0].flags, c.flags);
    EXPECT_EQ(h.url_cache.deleted_urls, c.deleted);
    EXPECT_EQ(h.url_cache.open_searches, 0);
    EXPECT_FALSE(F().Get<Label>("lblCache").Visible());
  }
}

TEST_F(IToolsFixture, QuietClearingKeepsItsErrorBoxesOnly) {
  // The form is loaded but never shown.
  F().Load();  // as the quick fix has it: loaded, never shown
  // In quiet mode the success box is left out, but the failure box is still shown, and the window
  // stays hidden throughout.
  context.quiet_cache_clear = true;
  h.url_cache.entries = {{"http://a/"}};
  window->RunAction(kClearCache);
  EXPECT_TRUE(Boxes().empty());
  EXPECT_TRUE(h.url_cache.entries.empty());
  h.url_cache.entries = {{"http://big/", 4096}};
  window->RunAction(kClearCache);
  EXPECT_EQ(LastBox(), "Error - Not all entries in the cache could be removed !!");
  EXPECT_FALSE(F().Visible());
}

// The window stays usable while a long clearing runs: a second Clear Cache is refused, closing is
// refused, other buttons work, timers tick; once it is over, all is as usual.
TEST_F(IToolsFixture, ALongClearingLeavesTheWindowUsableAndGuardsItself) {
  // 500 entries make the clearing run over many loop steps. The 2 ms timer acts only on its first
  // tick, which comes while the clearing is still partway through. At that point the busy label is
  // shown, a second Clear Cache is refused, Set Homepage still works, and closing is refused.
  Open();
  Press(kInternetTools);
  for (int i = 0; i < 500; ++i) h.url_cache.entries.push_back({"http://item/" + std::to_string(i)});
  std::vector<std::string> seen_boxes;
  bool busy_seen = false;
  bool close_refused = false;
  std::size_t deleted_at_first_look = 0;
  int looks = 0;
  const TimerId look = h.Loop().StartTimer(std::chrono::milliseconds(2), [&] {
    if (++looks != 1) return;
    deleted_at_first_look = h.url_cache.deleted_urls.size();
    busy_seen = F().Get<Label>("lblCache").Visible();
    Press(kClearCache);
    Field(2).SetText("www.acme.example");
    Press(kSetHomepage);
    close_refused = !F().Unload();
    for (const auto& box : Boxes()) seen_boxes.push_back(box.text);
    // Boxes from the timer are moved aside, so the last box afterwards is the clearing's own
    // completion box.
    Boxes().clear();
  });
  // The press returns only once the clearing is over, with the timer's look having run between its
  // steps.
  Press(kClearCache);
  // The timer is stopped once the press has returned.
  h.Loop().StopTimer(look);
  EXPECT_GT(deleted_at_first_look, 0u);
  EXPECT_LT(deleted_at_first_look, 500u);
  EXPECT_TRUE(busy_seen);
  EXPECT_TRUE(close_refused);
  EXPECT_EQ(seen_boxes,
            (std::vector<std::string>{"The Cache is busy being cleared.", "Home Page Set.",
                                      "You cannot close Internet and Email Tools while the Cache is being cleared."}));
  EXPECT_EQ(StartPage(), "http://www.acme.example");
  EXPECT_EQ(h.url_cache.deleted_urls.size(), 500u);
  EXPECT_EQ(LastBox(), "Your Cache has been cleared !!");
  EXPECT_TRUE(F().Loaded());
}

// Refusals are checked in order: first the busy cache, then any nonzero test step (including the
// stopped value -1), then any nonzero cleaner step. Only when all are clear does the window unload
// without a box. The busy label's visibility stands for a clearing in progress.
TEST_F(IToolsFixture, ClosingIsRefusedWhileAToolRunsInThisOrder) {
  Open();
  struct Case {
    bool cache_busy;
    int test_step;
    int cleaner_step;
    const char* refusal;  // null: the window unloads
  } cases[] = {
      {true, 3, 2, "You cannot close Internet and Email Tools while the Cache is being cleared."},
      {false, 3, 2, "You cannot close Internet and Email Tools while the Email Test is in progress."},
      {false, -1, 0, "You cannot close Internet and Email Tools while the Email Test is in progress."},
      {false, 0, 5, "You cannot close Internet and Email Tools while the Mailbox Cleaner is in use."},
      {false, 0, 0, nullptr},
  };
  for (const Case& c : cases) {
    Boxes().clear();
    F().Get<Label>("lblCache").SetVisible(c.cache_busy);
    // Both steps are set through the test tool's context, because the two tools share one mail
    // state.
    test_tool->context.state.test_step = c.test_step;
    test_tool->context.state.cleaner_step = c.cleaner_step;
    const bool unloaded = F().Unload();
    EXPECT_EQ(unloaded, c.refusal == nullptr);
    if (c.refusal == nullptr) {
      EXPECT_TRUE(Boxes().empty());
      continue;
    }
    ASSERT_EQ(Boxes().size(), 1u);
    EXPECT_EQ(Boxes()[0].text, c.refusal);
    EXPECT_EQ(Boxes()[0].flags, kMbOk | kMbIconWarning | kMbSetForeground);
    EXPECT_TRUE(F().Loaded());
  }
  // The last case unloaded the window. Unloading also releases the socket and leaves the
  // application running.
  EXPECT_FALSE(F().Loaded());
  EXPECT_EQ(window->Socket(), nullptr);  // released with the window
  EXPECT_FALSE(h.app.Ended());           // the launcher is still open
}

// Button presses reach the tool whose panel they belong to. The back button's click is forwarded
// by name to the cleaner. Each tool's timer ticks at its own interval, and each tool's context
// holds its own log.
TEST_F(IToolsFixture, MailToolsHearTheirButtonsTicksAndControls) {
  Open();
  Press(kEmailTools);
  Press(kEmailAccountTest);
  h.ui.Hover(F().Get<Image>("imgButton", 2 * kEmailTools));
  Press(kStartTest);
  EXPECT_EQ(test_tool->presses, std::vector<int>{kStartTest});
  // The hover pictures were reset before the tool heard the press.
  EXPECT_FALSE(F().Get<Image>("imgButton", 2 * kStartTest + 1).Visible());
  Press(kMailboxCleaner);
  Press(kLogin);
  Panel("frSL").SetVisible(true);
  Press(kSelectAll);
  EXPECT_EQ(cleaner_tool->presses, (std::vector<int>{kLogin, kSelectAll}));
  auto& back = F().Get<PushButton>("cmdEmailBack");
  back.SetVisible(true);
  h.ui.Click(back);
  EXPECT_EQ(cleaner_tool->clicks, std::vector<std::string>{"cmdEmailBack"});
  test_tool->context.timer.SetEnabled(true);
  cleaner_tool->context.timer.SetEnabled(true);
  h.ui.Wait(std::chrono::milliseconds(1000));
  // 1000 ms at 500 ms gives 2 ticks; at 100 ms it gives 10.
  EXPECT_EQ(test_tool->ticks, 2);
  EXPECT_EQ(cleaner_tool->ticks, 10);
  EXPECT_EQ(&test_tool->context.log, &window->Log(MailSlot::kAccountTest));
  EXPECT_EQ(&cleaner_tool->context.log, &window->Log(MailSlot::kMailboxCleaner));
}

}  // namespace
}  // namespace kx::test
