/*
 * Drives each Win32 platform wrapper against the real system: sockets, registry, resources, OS
 * facts and files, with each result checked against what the system itself reports. The profile
 * test writes every shared INI case to one temporary file, so the system's
 * GetPrivateProfileStringA and our ReadProfileString read the same bytes. The version test
 * rewrites one per-program registry value before each run of the probe, so its cases run one after
 * another.
 */
#include <windows.h>

#include <gtest/gtest.h>

#include "platform/win32/sockets_win.h"
#include "platform/win32/system_platform_win.h"
#include "platform/win32/win32_platform.h"
#include "startup/ini_cases.h"
#include "startup/ini_reader.h"
#include "startup/system_checks.h"
#include "support/win32_driver.h"

namespace kx {
namespace {

// A per-user key, written and read back by the registry test.
constexpr char kTestKey[] = "Software\\Kestrix Tests\\Platform";

// A console tool must never get hold of a mail connection, whatever inherits what.
TEST(Win32SocketApi, SocketsAreNotInheritable) {
  Win32SocketApi sockets;
  ASSERT_EQ(sockets.Startup().error, 0);
  for (SocketKind kind : {SocketKind::kStream, SocketKind::kDatagram}) {
    const NativeSocket s = sockets.Open(kind);
    ASSERT_NE(s, kNoSocket);
    DWORD flags = 0;
    // A socket is a kernel handle, so its inherit flag can be read like any other; Open must leave
    // it cleared for both stream and datagram sockets.
    ASSERT_TRUE(GetHandleInformation(reinterpret_cast<HANDLE>(s), &flags));
    EXPECT_EQ(flags & HANDLE_FLAG_INHERIT, 0u);
    sockets.Close(s);
  }
  sockets.Cleanup();
}

TEST(Win32Registry, WritesAndReadsBack) {
  Win32Registry registry;
  ASSERT_EQ(registry.SetDword(RegistryRoot::kCurrentUser, kTestKey, "Count", 42, kKeyAllButRead), kRegistrySuccess);
  ASSERT_EQ(registry.SetString(RegistryRoot::kCurrentUser, kTestKey, "Name", "Larkspur"), kRegistrySuccess);
  EXPECT_EQ(registry.GetDword(RegistryRoot::kCurrentUser, kTestKey, "Count"), 42u);
  EXPECT_EQ(registry.GetString(RegistryRoot::kCurrentUser, kTestKey, "Name"), "Larkspur");
  EXPECT_FALSE(registry.GetDword(RegistryRoot::kCurrentUser, kTestKey, "Name"));  // wrong type
  EXPECT_EQ(registry.DeleteValue(RegistryRoot::kCurrentUser, kTestKey, "Count"), kRegistrySuccess);
  EXPECT_FALSE(registry.GetDword(RegistryRoot::kCurrentUser, kTestKey, "Count"));
  // Deleting a value that is already gone must report failure, not success.
  EXPECT_NE(registry.DeleteValue(RegistryRoot::kCurrentUser, kTestKey, "Count"), kRegistrySuccess);
  // The machine-wide marker key (Wine runs every process elevated).
  EXPECT_EQ(registry.SetDword(RegistryRoot::kLocalMachine, "SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Explorer",
                              "kestrixPlatformTest", 1, kKeyAllButRead),
            kRegistrySuccess);
  // The marker is removed again, so the machine-wide key ends as it began.
  EXPECT_EQ(registry.DeleteValue(RegistryRoot::kLocalMachine, "SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Explorer",
                                 "kestrixPlatformTest"),
            kRegistrySuccess);
}

TEST(Win32Resources, LoadsCustomResourcesOfTheRunningExecutable) {
  Win32Resources resources;
  // Id 7 of custom type KXTEST must come back byte for byte, CRLF included; a missing id or a
  // missing type gives nothing rather than an empty string.
  EXPECT_EQ(resources.Load(std::string("KXTEST"), 7), "resource bytes\r\nkept exactly");
  EXPECT_FALSE(resources.Load(std::string("KXTEST"), 8));
  EXPECT_FALSE(resources.Load(std::string("STARFILE"), 103));
}

TEST(Win32OsFacts, TempPathVersionAndBrowserVersion) {
  Win32OsFacts os;
  const std::string temp = GetTempDirectory(os);
  ASSERT_FALSE(temp.empty());
  // The trailing backslash is kept, so callers append a file name directly, as the files test
  // does.
  EXPECT_EQ(temp.back(), '\\');
  EXPECT_NE(GetFileAttributesA(temp.c_str()), INVALID_FILE_ATTRIBUTES);
  EXPECT_TRUE(HasIE5OrLater(os));  // Wine's shdocvw.dll carries a version block
  EXPECT_FALSE(os.FileMajorVersion("no-such-module-kx.dll"));
  EXPECT_EQ(os.Version().platform_id, kPlatformWin32Nt);
}

TEST(Win32Files, WriteReadDelete) {
  Win32Files files;
  const std::string path = GetTempDirectory(Win32OsFacts()) + "kx-platform-files.txt";
  // The embedded NUL and CRLF show that bytes are neither translated nor cut at the first NUL.
  ASSERT_TRUE(files.WriteAll(path, std::string("a\0b\r\n", 5)));
  EXPECT_TRUE(files.Exists(path));
  EXPECT_EQ(files.ReadAll(path), std::string("a\0b\r\n", 5));
  ASSERT_TRUE(files.WriteAll(path, "short"));  // truncates
  EXPECT_EQ(files.ReadAll(path), "short");
  EXPECT_TRUE(files.Delete(path));
  EXPECT_FALSE(files.Exists(path));
  EXPECT_FALSE(files.Delete(path));
  EXPECT_FALSE(files.ReadAll(path));
}

// Our reader against the system's own on the shared table of cases.
TEST(SystemProfileReader, AgreesWithOurs) {
  const std::string path = GetTempDirectory(Win32OsFacts()) + "kx-profile-case.ini";
  Win32Files files;
  for (const test::IniCase& c : test::kIniCases) {
    ASSERT_TRUE(files.WriteAll(path, c.ini));
    char buffer[260] = {};
    // The returned count excludes the terminator, so the string is built from n rather than left
    // to stop at a NUL.
    const DWORD n = GetPrivateProfileStringA(c.section, c.key, "", buffer, sizeof buffer, path.c_str());
    EXPECT_EQ(std::string(buffer, n), c.expected) << c.what;
    EXPECT_EQ(ReadProfileString(c.ini, c.section, c.key, "", 260), c.expected) << c.what;
  }
  const std::string long_value = "[A]\r\nk=" + std::string(300, 'x') + "\r\n";
  ASSERT_TRUE(files.WriteAll(path, long_value));
  char buffer[260] = {};
  // A 300-character value in a 260-byte buffer comes back as 259 characters plus the terminating
  // NUL.
  EXPECT_EQ(GetPrivateProfileStringA("A", "k", "", buffer, sizeof buffer, path.c_str()), 259u);
  files.Delete(path);
}

// The version checks under the versions Wine can pretend to be, set per program in its registry.
TEST(VersionChecks, SeeTheVersionTheSystemReports) {
  struct Case {
    const char* wine_version;
    const char* expected;  // major minor platform nt5 w2k
  };
  // Fields are major, minor, platform, NT5-or-later, Windows 2000: win2k at 5.0 passes both
  // checks, winxp64 at 5.2 passes only the first, and nt40 at 4.0 passes neither.
  const Case cases[] = {
      {"win2k", "5 0 2 1 1\n"},
      {"winxp64", "5 2 2 1 0\n"},
      {"nt40", "4 0 2 0 0\n"},
      // Windows 8.1 and later report 6.2 to a program whose manifest does not name them, as the probe's.
      {"win10", "6 2 2 1 0\n"},
  };
  const std::string probe = test::WindowsPathOf(KX_VERSION_PROBE_EXE);
  const std::string app_key = "Software\\Wine\\AppDefaults\\os_version_probe.exe";
  Win32Registry registry;
  Win32ProcessRunner runner;
  for (const Case& c : cases) {
    // The AppDefaults value is keyed by the probe's file name, so only that program is told the
    // pretended version.
    ASSERT_EQ(registry.SetString(RegistryRoot::kCurrentUser, app_key, "Version", c.wine_version), kRegistrySuccess);
    std::string out = runner.Run("\"" + probe + "\"").output;
    // Removing carriage returns lets the expected strings use bare newlines.
    std::erase(out, '\r');
    EXPECT_EQ(out, c.expected) << c.wine_version;
  }
  registry.DeleteValue(RegistryRoot::kCurrentUser, app_key, "Version");
}

}  // namespace
}  // namespace kx
