/*
 * Starts the mail servers by running mailservers.py under python3, with start, fill and stop
 * commands that all name the same temporary folder dir_. The script's output is read as key=value
 * lines to learn the ports and the mail folder. Mailbox reads the Maildir files under that mail
 * folder itself, without the script. The constructor must succeed before any other call. The
 * destructor sends stop for the same folder.
 */
#include "servers/mail_servers.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <thread>

#include "platform/posix/process_runner_posix.h"

namespace kx::test {
namespace {

namespace fs = std::filesystem;

std::string Script() {
  return std::string(KX_SOURCE_DIR) + "/tests/servers/mailservers.py";
}

std::string Quoted(const std::string& text) {
  return "\"" + text + "\"";
}

// Runs the script once with these arguments and returns its ConsoleRun, whose exit code and output
// the callers check and parse.
ConsoleRun RunScript(const std::string& arguments) {
  PosixProcessRunner runner("/usr/bin");
  return runner.Run("/usr/bin/python3 " + Quoted(Script()) + " " + arguments);
}

// Returns the number after the first line that begins with key and "=". For example,
// "pop3_port=40123" with key "pop3_port" gives 40123. It gives 0 when no line matches, and atoi
// also gives 0 for text that is not a number.
int PortOf(const std::string& output, const std::string& key) {
  std::istringstream lines(output);
  for (std::string line; std::getline(lines, line);) {
    if (line.rfind(key + "=", 0) == 0) return std::atoi(line.c_str() + key.size() + 1);
  }
  return 0;
}

// Works like PortOf but keeps the rest of the line as text. It is empty when no line starts with
// key and "=".
std::string ValueOf(const std::string& output, const std::string& key) {
  std::istringstream lines(output);
  for (std::string line; std::getline(lines, line);) {
    if (line.rfind(key + "=", 0) == 0) return line.substr(key.size() + 1);
  }
  return {};
}

std::string ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

}  // namespace

// mkdtemp replaces the XXXXXX in place, which is why the buffer of pattern is passed and then kept
// as dir_. The --owner process ID goes to the script so the servers can end with this process.
MailServers::MailServers() {
  std::string pattern = (fs::temp_directory_path() / "kx-mail.XXXXXX").string();
  if (::mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("no temporary folder for the mail servers");
  dir_ = pattern;
  const ConsoleRun run = RunScript("start --dir " + Quoted(dir_) + " --owner " + std::to_string(::getpid()) +
                                   " --user alice:wonderland --user helpdesk:desk");
  if (!run.started || run.exit_code != 0) {
    throw std::runtime_error("the mail servers did not start: " + run.output);
  }
  // Any key missing from the output leaves its port at 0, or mail_dir_ empty.
  pop3_port_ = PortOf(run.output, "pop3_port");
  smtp_port_ = PortOf(run.output, "smtp_port");
  smtp_plain_port_ = PortOf(run.output, "smtp_plain_port");
  mail_dir_ = ValueOf(run.output, "mail_dir");
}

// The stop command's result is not checked, so a failed stop throws nothing from the destructor.
MailServers::~MailServers() {
  RunScript("stop --dir " + Quoted(dir_));
}

// Each message is written to a numbered file in a staging folder inside dir_ and passed as
// --message in order. The staging folder is removed before the exit code is checked, so a failed
// fill also leaves no files behind.
void MailServers::FillMailbox(const std::string& user, const std::vector<std::string>& messages) {
  std::string command = "fill --dir " + Quoted(dir_) + " --user " + user;
  const fs::path staging = fs::path(dir_) / ("staging-" + user);
  fs::create_directories(staging);
  for (std::size_t i = 0; i < messages.size(); ++i) {
    const fs::path file = staging / std::to_string(i);
    std::ofstream(file, std::ios::binary) << messages[i];
    command += " --message " + Quoted(file.string());
  }
  const ConsoleRun run = RunScript(command);
  fs::remove_all(staging);
  if (run.exit_code != 0) throw std::runtime_error("the mailbox was not filled: " + run.output);
}

void MailServers::FillMailbox(const std::string& user, int count, int size) {
  const ConsoleRun run = RunScript("fill --dir " + Quoted(dir_) + " --user " + user + " --count " +
                                   std::to_string(count) + " --size " + std::to_string(size));
  if (run.exit_code != 0) throw std::runtime_error("the mailbox was not filled: " + run.output);
}

// A user whose new or cur folder does not exist yet gets only the other folder's files. With
// neither folder, the result is an empty list.
std::vector<std::string> MailServers::Mailbox(const std::string& user) const {
  std::vector<fs::path> files;
  for (const char* sub : {"new", "cur"}) {
    const fs::path folder = fs::path(mail_dir_) / user / sub;
    if (!fs::exists(folder)) continue;
    for (const auto& entry : fs::directory_iterator(folder)) files.push_back(entry.path());
  }
  // Maildir names start with the delivery time, then a sequence: their order is the arrival order.
  std::sort(files.begin(), files.end(),
            [](const fs::path& a, const fs::path& b) { return a.filename() < b.filename(); });
  std::vector<std::string> messages;
  for (const auto& file : files) messages.push_back(ReadFile(file));
  return messages;
}

// Polls every 50 ms until at least count messages are there or 10 s have passed. It returns
// whatever is there either way, so the caller must check the size.
std::vector<std::string> MailServers::WaitForMailbox(const std::string& user, std::size_t count) const {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  auto messages = Mailbox(user);
  while (messages.size() < count && std::chrono::steady_clock::now() < deadline) {
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    messages = Mailbox(user);
  }
  return messages;
}

// The filler line is 58 bytes. Lines are added while the total stays at or under size, so when the
// headers fit, the text falls short of size by less than 58 bytes.
std::string MakeMessage(const std::string& from, const std::string& subject, std::size_t size) {
  std::string text = "From: " + from + "\r\nTo: Alice <alice@kestrix.test>\r\nSubject: " + subject +
                     "\r\nDate: Mon, 2 Mar 2026 09:00:00 +0000\r\n\r\n";
  const std::string line = "Lorem ipsum dolor sit amet, consectetur adipiscing elit.\r\n";
  while (text.size() + line.size() <= size) text += line;
  return text;
}

}  // namespace kx::test
