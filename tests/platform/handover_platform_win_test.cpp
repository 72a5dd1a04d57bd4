// The seams for handing a settings file to another program, for real under Wine: the system's
// profile writer against the program's own INI edits, short paths, environment expansion and the
// start of a program in a folder with a blank in its name.

#include <windows.h>

#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <iterator>
#include <thread>

#include "platform/win32/handover_platform_win.h"
#include "platform/win32/win32_platform.h"
#include "support/fake_handover_platform.h"
#include "support/win32_driver.h"
#include "ui/account/connection_settings.h"

namespace kx {
namespace {

// GetTempPathA's result ends in a backslash, so callers append file and folder names straight on.
std::string TempFolder() {
  char buffer[MAX_PATH] = {};
  GetTempPathA(MAX_PATH, buffer);
  return buffer;
}

std::string Read(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Truncates any earlier file, so a file left behind by an earlier run never mixes into the new
// bytes.
void Write(const std::string& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

// Sections with their keys and values in order, as a reader sees them: blanks around names and
// values and blank lines do not count.
using Entries = std::vector<std::pair<std::string, std::vector<std::pair<std::string, std::string>>>>;
// Compares files by meaning, not bytes, so spacing and blank-line differences between two writers
// do not fail a test.
Entries Parse(const std::string& text) {
  const auto trim = [](std::string s) {
    const auto first = s.find_first_not_of(" \t\r");
    if (first == std::string::npos) return std::string();
    return s.substr(first, s.find_last_not_of(" \t\r") - first + 1);
  };
  Entries entries;
  std::size_t pos = 0;
  while (pos < text.size()) {
    std::size_t end = text.find('\n', pos);
    if (end == std::string::npos) end = text.size();
    const std::string line = trim(text.substr(pos, end - pos));
    // Skips past the newline; the last line, with no newline, ends the loop once pos passes the
    // text's size.
    pos = end + 1;
    if (line.empty()) continue;
    if (line.front() == '[') {
      entries.push_back({trim(line.substr(1, line.rfind(']') - 1)), {}});
    } else if (!entries.empty()) {
      // With no '=' the find gives npos, so the key is the whole line, and since npos + 1 wraps to
      // 0 the value is the whole line too.
      const auto equals = line.find('=');
      entries.back().second.push_back({trim(line.substr(0, equals)), trim(line.substr(equals + 1))});
    }
  }
  return entries;
}

// Applies the same account fields to the same template twice, once through the system's profile
// writer and once through the in-memory fake writer, and expects the same parsed sections.
TEST(Win32ProfileWriter, WritesWhatTheProgramsOwnEditsWrite) {
  const std::string folder = TempFolder();
  const std::string config_path = folder + "kx-handover-config.ini";
  Write(config_path,
        "[Connection Creator]\r\nConnectionName=Larkspur Broadband\r\nDUNLoginSuffix=@dialup.larkspur.example\r\n"
        "BrandingTitle=Larkspur\r\nHomepage=http://www.larkspur.example/\r\n");
  Win32Files files;
  const ConfigReader config(files, config_path);
  const AccountFields fields{"ann", "s3cret", "555-0100", "ann@l.example", "pop3.l.example", "smtp.l.example",
                             "ann", "s3cret", true};
  const std::string settings = Read(test::WindowsPathOf(KX_INS_TEMPLATE)) + "\r\n";
  // Guards against an empty or missing template, which would make both writers agree trivially.
  ASSERT_GT(settings.size(), 100u);

  const std::string path = folder + "kx-handover-system.ins";
  Write(path, settings);
  Win32ProfileWriter system_writer;
  ASSERT_TRUE(WriteConnectionSettings(system_writer, path, fields, config));

  test::FakeFiles fake_files;
  fake_files.WriteAll("C:\\own.ins", settings);
  test::FakeProfileWriter own_writer(fake_files);
  ASSERT_TRUE(WriteConnectionSettings(own_writer, "C:\\own.ins", fields, config));

  const Entries written = Parse(Read(path));
  // Sections, keys and values must also come out in the same order.
  EXPECT_EQ(written, Parse(*fake_files.ReadAll("C:\\own.ins")));
  ASSERT_FALSE(written.empty());
  // The first section the writers leave is Entry, whose Entry_Name holds the config's
  // ConnectionName.
  EXPECT_EQ(written.front(), (Entries::value_type{"Entry", {{"Entry_Name", "Larkspur Broadband"}}}));
  DeleteFileA(path.c_str());
  DeleteFileA(config_path.c_str());
}

TEST(Win32ShortPaths, NoBlanksAndTheSameFile) {
  const std::string folder = TempFolder() + "Kx Short Path Test\\";
  CreateDirectoryA(folder.c_str(), nullptr);
  const std::string path = folder + "a long file name.ins";
  Write(path, "[Entry]\r\n");
  Win32ShortPaths short_paths;
  const std::string short_path = short_paths.ShortPathOf(path);
  EXPECT_FALSE(short_path.empty());
  // The folder and the file name both contain blanks, so a path with none shows both were
  // shortened.
  EXPECT_EQ(short_path.find(' '), std::string::npos) << short_path;
  // Reading through the short path gives the same bytes, so it names the same file.
  EXPECT_EQ(Read(short_path), "[Entry]\r\n");
  // A file that does not exist has no short path, and the result is an empty string.
  EXPECT_EQ(short_paths.ShortPathOf(folder + "missing.ins"), "");
  DeleteFileA(path.c_str());
  RemoveDirectoryA(folder.c_str());
}

TEST(Win32Environment, ExpandsDefinedVariablesOnly) {
  SetEnvironmentVariableA("KX_HANDOVER_TEST", "C:\\Program Files");
  Win32Environment environment;
  // A defined variable is replaced, while "%1", which is not a variable, is left as it is.
  EXPECT_EQ(environment.Expand("%KX_HANDOVER_TEST%\\Wizard\\w.exe %1"), "C:\\Program Files\\Wizard\\w.exe %1");
  // An undefined variable stays in the text unchanged instead of becoming empty.
  EXPECT_EQ(environment.Expand("%KX_NOT_SET_ANYWHERE%\\w.exe"), "%KX_NOT_SET_ANYWHERE%\\w.exe");
  EXPECT_EQ(environment.Expand(""), "");
}

TEST(Win32ProgramStarter, StartsByFullPathFromAFolderWithABlankAndSeesTheEnd) {
  const std::string folder = TempFolder() + "Kx Start Test\\";
  CreateDirectoryA(folder.c_str(), nullptr);
  const std::string program = folder + "insrecord.exe";
  // Copies the recorder program into a folder whose name has a blank, so the start must cope with
  // it.
  ASSERT_TRUE(CopyFileA(test::WindowsPathOf(KX_INS_RECORDER).c_str(), program.c_str(), FALSE));
  const std::string record = folder + "record.txt";
  const std::string release = folder + "release";
  const std::string handed = folder + "handed.ins";
  Write(handed, "[URL]\r\n");
  Write(release, "");
  SetEnvironmentVariableA("KX_INS_RECORD", record.c_str());
  SetEnvironmentVariableA("KX_INS_RELEASE", release.c_str());
  char short_handed[MAX_PATH] = {};
  // The short path keeps the handed file's argument free of blanks, so it needs no quotes on the
  // command line.
  GetShortPathNameA(handed.c_str(), short_handed, MAX_PATH);

  Win32ProgramStarter programs;
  // The program's own path has a blank and is quoted.
  const std::string command_line = "\"" + program + "\" " + short_handed;
  auto started = programs.Start(program, command_line);
  ASSERT_NE(started, nullptr);
  EXPECT_NE(started->TaskId(), 0u);
  // Polls Ended every 50 ms for up to 20 seconds instead of blocking on the process.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  while (!started->Ended() && std::chrono::steady_clock::now() < deadline) {
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  EXPECT_TRUE(started->Ended());
  // The record must hold the exact command line the program got, then the handed file's contents.
  EXPECT_EQ(Read(record), command_line + "\n[URL]\r\n");

  // Starting a program that does not exist gives a null handle.
  EXPECT_EQ(programs.Start(folder + "missing.exe", "\"" + folder + "missing.exe\""), nullptr);
  for (const std::string& file : {program, record, release, handed}) DeleteFileA(file.c_str());
  RemoveDirectoryA(folder.c_str());
}

}  // namespace
}  // namespace kx
