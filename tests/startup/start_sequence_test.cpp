/*
 * Drives Main, the start routine, over fake resources, registry, OS facts, files, message boxes
 * and clock. A configured block is deciphered into an INI file in the temp folder, named from
 * UniqueId, and a registry marker is set. The tests pin which refusal each fault gives, each shown
 * as exactly one message box, and what the /id option does. Helpers for the argument text, the
 * temp folder, OS versions, last-window cleanup and config reading are checked too.
 */
#include "startup/start_sequence.h"

#include <gtest/gtest.h>

#include "startup/config_block.h"
#include "startup/config_reader.h"
#include "startup/system_checks.h"
#include "support/fake_platform.h"

namespace kx {
namespace {

// UniqueId of this identifier names both the temp INI file and the registry marker value.
constexpr char kIdentifier[] = "0123456789abcdef0123456789ABCDEF";
constexpr char kGoodIni[] =
    "[skinning]\r\nwindow1wh=481,121\r\n"
    "[Kestrix Branding]\r\nHeadingPrefix=Larkspur\r\n"
    "[Connection Tools]\r\nDNSResolutionHost=www.larkspur.example\r\nISPServer=mail.larkspur.example\r\n";

// The start routine over fakes; one per case, so that table rows cannot leak into each other.
struct StartupRig {
  // Brand dereferences the built block, so the INI text given must fit the slot.
  void Brand(const std::string& ini) { SetBlock(*BuildConfigBlock(kIdentifier, ini)); }
  // The start routine finds the block under resource type STARFILE, name 103. Leaving this unset
  // gives the missing-resource case.
  void SetBlock(std::string block) { resources_.items[{std::string("STARFILE"), 103}] = std::move(block); }

  StartResult Start(std::string_view args = "") { return Main(platform_, args); }
  std::string IniPath() const { return "C:\\TEMP\\" + UniqueId(kIdentifier) + ".ini"; }

  // Every box must carry the title Kestrix and the given icon combined with kMbSetForeground.
  void ExpectOneBox(const std::string& text, std::uint32_t icon) {
    ASSERT_EQ(boxes_.shown.size(), 1u);
    EXPECT_EQ(boxes_.shown[0].text, text);
    EXPECT_EQ(boxes_.shown[0].title, "Kestrix");
    EXPECT_EQ(boxes_.shown[0].flags, icon | kMbSetForeground);
  }

  test::FakeResources resources_;
  test::FakeRegistry registry_;
  test::FakeOsFacts os_;
  test::FakeFiles files_;
  test::FakeMessageBoxes boxes_;
  test::FakeClock clock_;
  // Declared after the fakes it refers to, so those are built before it.
  StartupPlatform platform_{resources_, registry_, os_, files_, boxes_, clock_};
};

// The fixture inherits the rig, so single-case tests use its members directly. Table rows build
// their own StartupRig.
class StartSequence : public ::testing::Test, public StartupRig {};

TEST_F(StartSequence, StartsWithTheFileMarkerAndValues) {
  Brand(kGoodIni);
  const StartResult r = Start();
  ASSERT_EQ(r.outcome, StartOutcome::kStarted);
  EXPECT_TRUE(boxes_.shown.empty());
  EXPECT_EQ(r.values.ini_path, IniPath());
  EXPECT_EQ(r.values.heading_prefix, "Larkspur");
  EXPECT_EQ(r.values.dns_resolution_host, "www.larkspur.example");
  EXPECT_EQ(r.values.isp_server, "mail.larkspur.example");
  // The plain bytes exactly, then CR LF.
  EXPECT_EQ(files_.ReadAll(IniPath()), std::string(kGoodIni) + "\r\n");
  // The marker value is named "kestrix" followed by the unique id, and holds DWORD 1 under the
  // local-machine key.
  EXPECT_EQ(registry_.GetDword(RegistryRoot::kLocalMachine, kMarkerKey, "kestrix" + UniqueId(kIdentifier)), 1u);
  // This is the access mask passed with the last registry call, as the fake records it.
  EXPECT_EQ(registry_.last_access, 0x3Fu);
}

TEST_F(StartSequence, RefusesInTheFixedOrder) {
  struct Case {
    const char* what;
    std::function<void(StartupRig&)> arrange;
    const char* message;
    std::uint32_t icon;
    bool file_written;
  };
  // file_written is true only for the faulty INI values, which are found after the INI file has
  // been written. Every other refusal leaves no file.
  const Case cases[] = {
      {"all stars", [](StartupRig& t) { t.SetBlock(std::string(kConfigBlockSize, '*')); }, kUnconfiguredMessage,
       kMbIconWarning, false},
      {"no star at all, even when the rest is valid",
       [](StartupRig& t) {
         std::string block = *BuildConfigBlock(kIdentifier, kGoodIni);
         // Turning every '*' into 'A' leaves a block with no star, which parses as corrupt even
         // though the enciphered text is good.
         for (auto& c : block) c = c == '*' ? 'A' : c;
         t.SetBlock(block);
       },
       kCorruptMessage, kMbIconError, false},
      {"no resource at all", [](StartupRig&) {}, kCorruptMessage, kMbIconError, false},
      {"old browser",
       [](StartupRig& t) {
         t.Brand(kGoodIni);
         // FakeOsFacts lowercases the module name it is asked for, so this key must be lower case.
         // Major version 4 and a missing entry both give kBrowserMessage.
         t.os_.file_versions["shdocvw.dll"] = 4;
       },
       kBrowserMessage, kMbIconWarning, false},
      {"no browser",
       [](StartupRig& t) {
         t.Brand(kGoodIni);
         t.os_.file_versions.clear();
       },
       kBrowserMessage, kMbIconWarning, false},
      {"no administrator rights",
       [](StartupRig& t) {
         t.Brand(kGoodIni);
         // Any non-zero code makes the fake's registry writes fail. 5 is the code the fake itself
         // uses for access denied.
         t.registry_.fail_writes_with = 5;
       },
       kAdministratorMessage, kMbIconWarning, false},
      {"size with a blank instead of a comma",
       [](StartupRig& t) { t.Brand("[skinning]\nwindow1wh=481 121\n[Connection Tools]\nISPServer=a\nDNSResolutionHost=b\n"); },
       kInvalidConfigMessage, kMbIconError, true},
      {"empty resolution host",
       [](StartupRig& t) { t.Brand("[skinning]\nwindow1wh=1,1\n[Connection Tools]\nISPServer=a\nDNSResolutionHost=\n"); },
       kMissingConfigMessage, kMbIconError, true},
      {"no server",
       [](StartupRig& t) { t.Brand("[skinning]\nwindow1wh=1,1\n[Connection Tools]\nDNSResolutionHost=b\n"); },
       kMissingConfigMessage, kMbIconError, true},
      {"temporary file cannot be written",
       [](StartupRig& t) {
         t.Brand(kGoodIni);
         t.files_.fail_writes = true;
       },
       "", kMbIconError, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    StartupRig t;
    c.arrange(t);
    EXPECT_EQ(t.Start().outcome, StartOutcome::kRefused);
    // An empty message in the row stands for the temp-file message, which ends with the INI path
    // and a full stop.
    t.ExpectOneBox(*c.message ? std::string(c.message) : kTempFileMessage + t.IniPath() + ".", c.icon);
    EXPECT_EQ(t.files_.Exists(t.IniPath()), c.file_written);
  }
}

TEST_F(StartSequence, IdOptionShowsTheUniqueIdAndTouchesNothing) {
  // The option is matched without regard to case.
  for (const char* args : {"/id", "/ID", "/Id"}) {
    StartupRig t;
    t.Brand(kGoodIni);
    t.os_.file_versions.clear();  // not even the browser is checked on this path
    EXPECT_EQ(t.Start(args).outcome, StartOutcome::kShowedId);
    t.ExpectOneBox(kUniqueIdMessage + UniqueId(kIdentifier), kMbIconInformation);
    EXPECT_EQ(t.files_.writes, 0);
    // No registry marker is written on this path.
    EXPECT_FALSE(t.registry_.GetDword(RegistryRoot::kLocalMachine, kMarkerKey, "kestrix" + UniqueId(kIdentifier)));
  }
}

TEST_F(StartSequence, IdOptionNeedsAConfiguredCopyAndTheExactText) {
  SetBlock(std::string(kConfigBlockSize, '*'));
  // Even with /id, an all-star block gives the unconfigured warning, so the block is checked
  // before the option.
  Start("/id");
  ExpectOneBox(kUnconfiguredMessage, kMbIconWarning);

  // Only the exact text /id counts. A trailing blank, an extra word or a leading blank each start
  // the program normally.
  for (const char* args : {"/id ", "/id x", " /id2"}) {
    StartupRig t;
    t.Brand(kGoodIni);
    EXPECT_EQ(t.Start(args).outcome, StartOutcome::kStarted) << args;
  }
}

TEST(ArgumentText, FollowsTheProgramName) {
  // A quoted program name ends at its closing quote. Blanks after the name are skipped, but the
  // argument text keeps its trailing blanks.
  EXPECT_EQ(ArgumentTextOf("\"C:\\Program Files\\Kestrix\\kestrix.exe\" /id"), "/id");
  EXPECT_EQ(ArgumentTextOf("kestrix.exe   /ID "), "/ID ");
  EXPECT_EQ(ArgumentTextOf("kestrix.exe"), "");
  EXPECT_EQ(ArgumentTextOf("\"kestrix.exe\""), "");
}

TEST(SystemChecks, TempDirectoryAndVersionPredicates) {
  test::FakeOsFacts os;
  for (const auto& [given, expected] : std::vector<std::pair<std::string, std::string>>{
           {"C:\\TEMP\\", "C:\\TEMP\\"}, {"C:\\TEMP", "C:\\TEMP\\"}, {"", "\\"}}) {
    os.temp_path = given;
    EXPECT_EQ(GetTempDirectory(os), expected) << given;
  }
  struct VersionCase {
    OsVersion v;
    bool nt5, w2k;
  };
  // IsNT5OrLater needs the NT platform and major version 5 or more. IsWindows2000 needs NT at
  // exactly 5.0, so the last row's 5.0 on the other platform fails both.
  const VersionCase cases[] = {
      {{4, 10, 1998, kPlatformWin32Windows, ""}, false, false},  // 98
      {{4, 90, 3000, kPlatformWin32Windows, ""}, false, false},  // ME
      {{4, 0, 1381, kPlatformWin32Nt, ""}, false, false},        // NT 4
      {{5, 0, 2195, kPlatformWin32Nt, ""}, true, true},          // 2000
      {{5, 1, 2600, kPlatformWin32Nt, ""}, true, false},         // XP
      {{10, 0, 19045, kPlatformWin32Nt, ""}, true, false},       // 10
      {{5, 0, 0, kPlatformWin32Windows, ""}, false, false},      // not NT
  };
  for (const auto& c : cases) {
    os.version = c.v;
    EXPECT_EQ(IsNT5OrLater(os), c.nt5) << c.v.major << "." << c.v.minor;
    EXPECT_EQ(IsWindows2000(os), c.w2k) << c.v.major << "." << c.v.minor;
  }
}

TEST(EndIfLastWindowRule, DeletesTheFileOnlyForTheLastWindow) {
  test::FakeFiles files;
  files.WriteAll("C:\\TEMP\\X.ini", "x");
  // A window count above one leaves the file. One or zero deletes it and answers true, even when
  // the file is already gone.
  EXPECT_FALSE(EndIfLastWindow(2, files, "C:\\TEMP\\X.ini"));
  EXPECT_TRUE(files.Exists("C:\\TEMP\\X.ini"));
  EXPECT_TRUE(EndIfLastWindow(1, files, "C:\\TEMP\\X.ini"));
  EXPECT_FALSE(files.Exists("C:\\TEMP\\X.ini"));
  EXPECT_TRUE(EndIfLastWindow(0, files, "C:\\TEMP\\X.ini"));  // a missing file is no error
}

TEST(ConfigValues, ReadAfreshCutAndParsedAsNumbers) {
  test::FakeFiles files;
  const ConfigReader config(files, "C:\\TEMP\\C.ini");
  // Each read goes to the file again, so rewriting it between calls changes the answer. A missing
  // file reads as empty.
  EXPECT_EQ(config.ReadConfigValue("A", "k"), "");  // no file yet
  files.WriteAll("C:\\TEMP\\C.ini", "[A]\nk=first\nport= 110x\nbad=pop3\nmsg=" + std::string(300, 'm') + "\n");
  EXPECT_EQ(config.ReadConfigValue("a", "K"), "first");
  files.WriteAll("C:\\TEMP\\C.ini", "[A]\nk=second\n");
  EXPECT_EQ(config.ReadConfigValue("A", "k"), "second");
  files.WriteAll("C:\\TEMP\\C.ini", "[A]\nport= 110x\nbad=pop3\nmsg=" + std::string(300, 'm') + "\nt=  x y  \n");
  // ReadNumber skips leading blanks and stops at the first non-digit, so " 110x" gives 110 and
  // "pop3" gives 0. Values are cut to 259 characters.
  EXPECT_EQ(config.ReadNumber("A", "port"), 110);
  EXPECT_EQ(config.ReadNumber("A", "bad"), 0);
  EXPECT_EQ(config.ReadConfigValue("A", "msg").size(), 259u);
  EXPECT_EQ(config.ReadTrimmed("A", "t"), "x y");
  EXPECT_EQ(ParseLeadingNumber("  -25abc"), -25);
  // A number too large for long is clamped to the largest long.
  EXPECT_EQ(ParseLeadingNumber("99999999999999999999999"), std::numeric_limits<long>::max());
}

}  // namespace
}  // namespace kx
