/*
 * Runs the branding program at KX_BRAND_EXE as a child process against a builder-made executable
 * and a configuration in a temporary folder, then checks exit codes, printed text and the files
 * left behind. The first test brands to a new file and in place, then reads the result back with
 * show and id. The second feeds bad input and expects exit status 1, a one-line reason, and the
 * executable byte for byte as before.
 */
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "branding.h"
#include "pe_image_builder.h"
#include "startup/config_block.h"

namespace kx {
namespace {

namespace fs = std::filesystem;

struct CliRun {
  int status;
  std::string out;  // standard output and error together
};

// The shell folds standard error into the pipe. Status is -1 when the pipe cannot be opened or the
// child did not exit normally; otherwise it is the child's exit code.
CliRun Brand(const std::string& arguments) {
  const std::string command = std::string(KX_BRAND_EXE) + " " + arguments + " 2>&1";
  CliRun run{-1, ""};
  FILE* pipe = popen(command.c_str(), "r");
  if (pipe == nullptr) return run;
  char buffer[4096];
  std::size_t n;
  while ((n = fread(buffer, 1, sizeof buffer, pipe)) > 0) run.out.append(buffer, n);
  const int status = pclose(pipe);
  run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return run;
}

// Reads the whole file as raw bytes. A missing file gives an empty string.
std::string Slurp(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// Truncates on open, so each write replaces the file rather than appending to it.
void Write(const fs::path& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

class BrandCli : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id in the folder name keeps test processes running in parallel from sharing
    // files.
    dir_ = fs::path(::testing::TempDir()) / ("kx-brand-cli-" + std::to_string(::getpid()));
    fs::create_directories(dir_);
    // The unbranded image that every case brands, with a configuration that passes the startup
    // checks.
    Write(dir_ / "kestrix.exe", test::BuildPeImage({}));
    Write(dir_ / "provider.ini",
          "[skinning]\nwindow1wh=481,121\n"
          "[Connection Tools]\nDNSResolutionHost=www.a.example\nISPServer=mail.a.example\n");
  }
  void TearDown() override { fs::remove_all(dir_); }
  std::string P(const char* name) const { return (dir_ / name).string(); }

  fs::path dir_;
};

TEST_F(BrandCli, AppliesShowsAndTellsTheId) {
  const std::string id = "0123456789ABCDEF0123456789ABCDEF";
  const CliRun applied =
      Brand("apply --config " + P("provider.ini") + " --id " + id + " " + P("kestrix.exe") + " -o " + P("branded.exe"));
  ASSERT_EQ(applied.status, 0) << applied.out;
  EXPECT_EQ(Slurp(dir_ / "kestrix.exe"), test::BuildPeImage({}));  // -o leaves the input alone

  const CliRun shown = Brand("show " + P("branded.exe"));
  EXPECT_EQ(shown.status, 0);
  // show prints the stored configuration text, which must equal the applied file byte for byte,
  // including its line ends.
  EXPECT_EQ(shown.out, Slurp(dir_ / "provider.ini"));
  const CliRun identified = Brand("id " + P("branded.exe"));
  EXPECT_EQ(identified.status, 0);
  // id prints UniqueId of the identifier given with --id, followed by one newline.
  EXPECT_EQ(identified.out, UniqueId(id) + "\n");

  // In place, with a fresh identifier: the file is replaced as a whole and keeps its size.
  ASSERT_EQ(Brand("apply --config " + P("provider.ini") + " " + P("kestrix.exe")).status, 0);
  EXPECT_EQ(fs::file_size(dir_ / "kestrix.exe"), test::BuildPeImage({}).size());
  // Without --id a new identifier is drawn, so id now prints something else.
  EXPECT_NE(Brand("id " + P("kestrix.exe")).out, identified.out);
}

TEST_F(BrandCli, BadInputChangesNothingAndSaysWhyOnOneLine) {
  // Five more inputs join the two from SetUp, making seven files; the count after all cases proves
  // no temporary file was left.
  Write(dir_ / "big.ini", std::string(50000, ';'));
  Write(dir_ / "nocomma.ini", "[skinning]\nwindow1wh=481\n[Connection Tools]\nDNSResolutionHost=a\nISPServer=b\n");
  Write(dir_ / "notpe.exe", "just text");
  Write(dir_ / "empty.ini", "");
  Write(dir_ / "unicode.ini", std::string("\xFF\xFE[\0s\0]\0", 8));
  struct Case {
    std::string args;
    const char* says;
  };
  const Case cases[] = {
      {"apply --config " + P("provider.ini") + " " + P("notpe.exe"), "not a Windows executable"},
      {"apply --config " + P("big.ini") + " " + P("kestrix.exe"), "at most 49125 bytes"},
      {"apply --config " + P("nocomma.ini") + " " + P("kestrix.exe"), "--force"},
      {"apply --config " + P("provider.ini") + " --id 12345 " + P("kestrix.exe"), "32 hexadecimal digits"},
      {"apply --config " + P("missing.ini") + " " + P("kestrix.exe"), "cannot open"},
      {"apply --force --config " + P("empty.ini") + " " + P("kestrix.exe"), "nothing to brand"},
      {"apply --force --config " + P("unicode.ini") + " " + P("kestrix.exe"),
       "unicode.ini: the configuration is UTF-16"},
      {"show " + P("kestrix.exe"), "not been branded"},
      {"id " + P("notpe.exe"), "not a Windows executable"},
  };
  // Taken once: no failing case, in any order, may touch the executable.
  const std::string before = Slurp(dir_ / "kestrix.exe");
  for (const Case& c : cases) {
    const CliRun run = Brand(c.args);
    EXPECT_EQ(run.status, 1) << c.args;
    EXPECT_NE(run.out.find(c.says), std::string::npos) << c.args << " -> " << run.out;
    // Exactly one newline means the reason fits on a single line.
    EXPECT_EQ(std::count(run.out.begin(), run.out.end(), '\n'), 1) << run.out;
    EXPECT_EQ(Slurp(dir_ / "kestrix.exe"), before) << c.args;
  }
  // No arguments at all, or apply without --config, must exit 2, which sets them apart from
  // refused input at 1.
  EXPECT_EQ(Brand("").status, 2);
  EXPECT_EQ(Brand("apply " + P("kestrix.exe")).status, 2);  // no --config
  // Nothing but the files the test made: no temporary file left behind.
  EXPECT_EQ(std::distance(fs::directory_iterator(dir_), fs::directory_iterator()), 7);
  // --force brands a configuration that would not start.
  EXPECT_EQ(Brand("apply --force --config " + P("nocomma.ini") + " " + P("kestrix.exe")).status, 0);
}

}  // namespace
}  // namespace kx
