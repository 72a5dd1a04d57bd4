// Start-up of the real program: each refusal's message box as the user sees it, "/id", and a full
// start that writes the temporary file and the marker and removes the file when the window closes.

#include <windows.h>

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "branding.h"
#include "startup/config_block.h"
#include "startup/start_sequence.h"
#include "support/win32_driver.h"

namespace kx {
namespace {

// Identifier given to ApplyBranding; UniqueId of it names both the temporary .ini file and the
// registry marker value.
constexpr char kIdentifier[] = "A1B2C3D4E5F60718293A4B5C6D7E8F90";
// Demo configuration. The launcher title the full-start test waits for, "Larkspur Kestrix", begins
// with its HeadingPrefix value.
constexpr char kDemoIni[] =
    "[skinning]\r\nwindow1wh=481,121\r\n[Kestrix Branding]\r\nHeadingPrefix=Larkspur\r\n"
    "[Connection Tools]\r\nDNSResolutionHost=www.larkspur.example\r\nISPServer=mail.larkspur.example\r\n";

std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

std::string TempDir() {
  // GetTempPathA's result ends in a backslash, so callers append file names directly.
  char buffer[MAX_PATH] = {};
  GetTempPathA(MAX_PATH, buffer);
  return buffer;
}

bool FileExists(const std::string& path) { return GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES; }

class StartupEndToEnd : public ::testing::Test {
 protected:
  // A copy of the program branded with `ini` (or left unbranded), in the temporary folder.
  std::string Copy(const std::string& name, const char* ini) {
    const std::string image = ReadFile(test::WindowsPathOf(KX_KESTRIX_EXE));
    EXPECT_FALSE(image.empty());
    std::string bytes = image;
    if (ini != nullptr) {
      // Branding works on the image in memory, and the copy written below is the branded result.
      const brand::BrandResult branded = brand::ApplyBranding(image, ini, kIdentifier, /*force=*/true);
      EXPECT_EQ(branded.error, "");
      bytes = branded.image;
    }
    // Each test passes its own name, so copies never share a path; recording the path in copies_
    // lets TearDown delete it even after failed expectations.
    const std::string path = TempDir() + "kx-e2e-" + name + ".exe";
    std::ofstream(path, std::ios::binary | std::ios::trunc).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    copies_.push_back(path);
    return path;
  }

  // Runs the copy, expects exactly one message box with `message`, presses OK, expects exit 0.
  void ExpectMessage(const std::string& exe, const std::string& arguments, const std::string& message) {
    test::ProcessUnderTest process(exe, arguments);
    // "#32770" is the dialog window class that message boxes use.
    const auto box = process.WaitForWindow("#32770", "");
    ASSERT_NE(box, nullptr) << "no message box from " << exe << " " << arguments;
    EXPECT_EQ(test::WindowText(box), kApplicationTitle);
    const auto texts = test::StaticTexts(box);
    // The message may be in any of the box's static controls, so all are searched; the failure
    // output shows the first one.
    EXPECT_NE(std::find(texts.begin(), texts.end(), message), texts.end())
        << "message box said: " << (texts.empty() ? std::string("(nothing)") : texts.front());
    test::PressDialogButton(box, IDOK);
    // Every refusal path ends with exit code 0 once OK is pressed.
    EXPECT_EQ(process.WaitForExit(), 0u);
  }

  void TearDown() override {
    for (const auto& path : copies_) DeleteFileA(path.c_str());
  }

  // Path of the file the program writes. Tests delete it first, so its presence afterwards proves
  // the program wrote it.
  std::string IniPath() const { return TempDir() + UniqueId(kIdentifier) + ".ini"; }

  std::vector<std::string> copies_;
};

TEST_F(StartupEndToEnd, UnconfiguredCopyRefuses) {
  ExpectMessage(Copy("unconfigured", nullptr), "", kUnconfiguredMessage);
}

TEST_F(StartupEndToEnd, IdOptionShowsTheUniqueIdWithoutWritingTheFile) {
  DeleteFileA(IniPath().c_str());
  // The option is given in upper case as "/ID"; the check after shows this path writes no file.
  ExpectMessage(Copy("id", kDemoIni), "/ID", kUniqueIdMessage + UniqueId(kIdentifier));
  EXPECT_FALSE(FileExists(IniPath()));
}

TEST_F(StartupEndToEnd, SizeWithoutACommaRefusesAfterWritingTheFile) {
  DeleteFileA(IniPath().c_str());
  // A space instead of the comma in the size; the file exists afterwards, so the size is checked
  // only after writing. The test deletes it itself because no window closes to remove it.
  ExpectMessage(Copy("badsize", "[skinning]\r\nwindow1wh=481 121\r\n"), "", kInvalidConfigMessage);
  EXPECT_TRUE(FileExists(IniPath()));
  DeleteFileA(IniPath().c_str());
}

TEST_F(StartupEndToEnd, StartsThenCleansUpWhenTheLastWindowCloses) {
  test::ProcessUnderTest process(Copy("demo", kDemoIni), "");
  const auto launcher = process.WaitForWindow("", "Larkspur Kestrix");
  ASSERT_NE(launcher, nullptr) << "the launcher did not open";

  // The written file is the branded text plus one trailing CRLF.
  EXPECT_EQ(ReadFile(IniPath()), std::string(kDemoIni) + "\r\n");
  HKEY key = nullptr;
  ASSERT_EQ(RegOpenKeyExA(HKEY_LOCAL_MACHINE, kMarkerKey, 0, KEY_QUERY_VALUE, &key), ERROR_SUCCESS);
  DWORD value = 0, size = sizeof value, type = 0;
  // The marker value is named "kestrix" followed by the unique id and must be a REG_DWORD of 1.
  const std::string name = std::string("kestrix") + UniqueId(kIdentifier);
  EXPECT_EQ(RegQueryValueExA(key, name.c_str(), nullptr, &type, reinterpret_cast<BYTE*>(&value), &size),
            ERROR_SUCCESS);
  RegCloseKey(key);
  EXPECT_EQ(type, static_cast<DWORD>(REG_DWORD));
  EXPECT_EQ(value, 1u);

  // Closing the launcher ends the process with exit code 0, and the temporary file must be gone
  // then; the marker is not checked after exit.
  test::PostClose(launcher);
  EXPECT_EQ(process.WaitForExit(), 0u);
  EXPECT_FALSE(FileExists(IniPath()));
}

}  // namespace
}  // namespace kx
