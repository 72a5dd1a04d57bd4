/*
 * Checks SetProfileString and ReplaceProfileSection, which take a whole INI text and return the
 * edited text. Each case's expected result shows where a line lands and that every line ends in CR
 * LF, even where the input's last line had none.
 */
#include "startup/ini_writer.h"

#include <gtest/gtest.h>

namespace kx {
namespace {

// The header "[Device] " carries a trailing blank, and the last line has no CR LF. The cases show
// that both are tolerated and that the final line gains its CR LF.
constexpr char kDocument[] =
    "[User]\r\nRequires_Logon = Yes\r\n\r\n[Device] \r\nType=modem\r\n\r\n[URL]\r\nNoWelcome = 1";

TEST(IniWriter, SetsAKeyAsTheSystemWriterEditsAFile) {
  struct Case {
    const char* what;
    const char* section;
    const char* key;
    const char* value;
    const char* expected;
  };
  // A replaced key is written as key=value in the caller's spelling, with no blanks. A new key
  // goes after the section's last non-blank line, and a new section goes after the last line.
  const Case cases[] = {
      {"a present key is replaced where it stands, names matched without regard to case", "user", "REQUIRES_LOGON",
       "No", "[User]\r\nREQUIRES_LOGON=No\r\n\r\n[Device] \r\nType=modem\r\n\r\n[URL]\r\nNoWelcome = 1\r\n"},
      {"a missing key goes after the section's last line, before the blank line", "User", "Name", "ann",
       "[User]\r\nRequires_Logon = Yes\r\nName=ann\r\n\r\n[Device] \r\nType=modem\r\n\r\n[URL]\r\nNoWelcome = 1\r\n"},
      {"a header with a blank after it names its section", "Device", "Port", "COM1",
       "[User]\r\nRequires_Logon = Yes\r\n\r\n[Device] \r\nType=modem\r\nPort=COM1\r\n\r\n[URL]\r\nNoWelcome = 1\r\n"},
      {"the last section has no blank line after it", "URL", "Home_Page", "http://a.example/",
       "[User]\r\nRequires_Logon = Yes\r\n\r\n[Device] \r\nType=modem\r\n\r\n[URL]\r\nNoWelcome = 1\r\n"
       "Home_Page=http://a.example/\r\n"},
      {"a missing section goes at the end", "Phone", "Area_Code", "",
       "[User]\r\nRequires_Logon = Yes\r\n\r\n[Device] \r\nType=modem\r\n\r\n[URL]\r\nNoWelcome = 1\r\n"
       "[Phone]\r\nArea_Code=\r\n"},
  };
  for (const Case& c : cases) EXPECT_EQ(SetProfileString(kDocument, c.section, c.key, c.value), c.expected) << c.what;
}

TEST(IniWriter, ReplacesAWholeSection) {
  const std::string ini = "[Entry]\r\nEntry_Name=default\r\nOld=1\r\n\r\n[User]\r\nName=a\r\n";
  EXPECT_EQ(ReplaceProfileSection(ini, "Entry", {"Entry_Name=Acme Dial-Up"}),
            "[Entry]\r\nEntry_Name=Acme Dial-Up\r\n\r\n[User]\r\nName=a\r\n");
  // An empty document gets the section written with each given line in order.
  EXPECT_EQ(ReplaceProfileSection("", "Entry", {"A=1", "B=2"}), "[Entry]\r\nA=1\r\nB=2\r\n");
  // Only the first section of a name is the section.
  EXPECT_EQ(ReplaceProfileSection("[E]\r\nx=1\r\n[E]\r\ny=2\r\n", "E", {}), "[E]\r\n[E]\r\ny=2\r\n");
}

}  // namespace
}  // namespace kx
