/*
 * Runs a console program on POSIX. The command line is split by the Windows C runtime's rules, and
 * the program name is resolved to the tool folder or taken as an absolute path. The program is
 * spawned with standard input from /dev/null and both standard output and standard error on one
 * pipe. The parent drains that pipe until every writer has closed it, then reaps the child and
 * maps its exit status. Small owning wrappers close the pipe ends and destroy the spawn actions on
 * every early return.
 */
#include "platform/posix/process_runner_posix.h"

#include <errno.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <utility>

// Passed to posix_spawn so the child gets this process's environment.
extern char** environ;

namespace kx {
namespace {

// Owns one descriptor, where -1 means none. reset closes it early, and the destructor closes it on
// every return path.
class UniqueFd {
 public:
  explicit UniqueFd(int fd = -1) : fd_(fd) {}
  UniqueFd(const UniqueFd&) = delete;
  UniqueFd& operator=(const UniqueFd&) = delete;
  ~UniqueFd() { reset(); }
  int get() const { return fd_; }
  void reset() {
    if (fd_ >= 0) close(fd_);
    fd_ = -1;
  }

 private:
  int fd_;
};

// Destroys the spawn file actions only when init succeeded, as ok_ records.
class FileActions {
 public:
  FileActions() { ok_ = posix_spawn_file_actions_init(&actions_) == 0; }
  FileActions(const FileActions&) = delete;
  FileActions& operator=(const FileActions&) = delete;
  ~FileActions() {
    if (ok_) posix_spawn_file_actions_destroy(&actions_);
  }
  bool ok() const { return ok_; }
  posix_spawn_file_actions_t* get() { return &actions_; }

 private:
  posix_spawn_file_actions_t actions_;
  bool ok_ = false;
};

bool IsBlank(char c) {
  return c == ' ' || c == '\t';
}

}  // namespace

// Example: prog a\"b "c d" gives {prog, a"b, c d}. The escaped quote is kept, and the quoted blank
// stays inside the third argument. The program name itself takes no escapes.
std::vector<std::string> SplitCommandLine(std::string_view line) {
  std::vector<std::string> args;
  std::size_t i = 0;
  while (i < line.size() && IsBlank(line[i])) ++i;
  if (i == line.size()) return args;

  std::string program;
  if (line[i] == '"') {
    const auto close = line.find('"', i + 1);
    // An unclosed quote makes the rest of the line the program name.
    program = std::string(line.substr(i + 1, close == std::string_view::npos ? std::string_view::npos : close - i - 1));
    i = close == std::string_view::npos ? line.size() : close + 1;
  } else {
    while (i < line.size() && !IsBlank(line[i])) program += line[i++];
  }
  args.push_back(std::move(program));

  for (;;) {
    while (i < line.size() && IsBlank(line[i])) ++i;
    if (i == line.size()) break;
    std::string arg;
    bool quoted = false;
    while (i < line.size() && (quoted || !IsBlank(line[i]))) {
      // Backslashes are counted as a run so the next character can decide their meaning. Before a
      // quote, each pair gives one backslash and an odd one escapes the quote, so three
      // backslashes then a quote give one backslash and a quote. Anywhere else, all of them are
      // kept literally.
      std::size_t backslashes = 0;
      while (i < line.size() && line[i] == '\\') ++backslashes, ++i;
      if (i < line.size() && line[i] == '"') {
        arg.append(backslashes / 2, '\\');
        if (backslashes % 2 == 1) {
          arg += '"';
        } else {
          quoted = !quoted;
        }
        ++i;
      } else {
        arg.append(backslashes, '\\');
        // A blank outside quotes is not appended, and the loop test then ends the argument.
        if (i < line.size() && (quoted || !IsBlank(line[i]))) arg += line[i++];
      }
    }
    args.push_back(std::move(arg));
  }
  return args;
}

std::string PosixProcessRunner::ProgramPath(const std::string& program) const {
  if (program.empty()) return {};
  // A bare name with no tool folder gives the empty text, so it is refused rather than searched
  // for.
  if (program.find('/') == std::string::npos) return tool_folder_.empty() ? "" : tool_folder_ + "/" + program;
  // A relative path that contains a slash is refused as well.
  return program.front() == '/' ? program : std::string();
}

ConsoleRun PosixProcessRunner::Run(const std::string& command_line) {
  std::vector<std::string> args = SplitCommandLine(command_line);
  if (args.empty()) return {};
  const std::string program = ProgramPath(args[0]);
  // A missing or non-executable program returns started false before any pipe exists.
  if (program.empty() || access(program.c_str(), X_OK) != 0) return {};

  int fds[2];
  // O_CLOEXEC keeps both parent ends out of the child. The dup2 actions give the child its own
  // copies on 1 and 2, and those do not carry the flag.
  if (pipe2(fds, O_CLOEXEC) != 0) return {};
  UniqueFd read_end(fds[0]);
  UniqueFd write_end(fds[1]);

  FileActions actions;
  if (!actions.ok() || posix_spawn_file_actions_addopen(actions.get(), 0, "/dev/null", O_RDONLY, 0) != 0 ||
      posix_spawn_file_actions_adddup2(actions.get(), write_end.get(), 1) != 0 ||
      posix_spawn_file_actions_adddup2(actions.get(), write_end.get(), 2) != 0) {
    return {};
  }
  std::vector<char*> argv;
  // argv points into args, so args must stay alive until posix_spawn returns.
  for (std::string& arg : args) argv.push_back(arg.data());
  argv.push_back(nullptr);

  pid_t pid = 0;
  const int spawned = posix_spawn(&pid, program.c_str(), actions.get(), nullptr, argv.data(), environ);
  // Our copy of the write end must go at once: the pipe breaks only when the last writer is gone.
  write_end.reset();
  if (spawned != 0) return {};

  ConsoleRun run;
  run.started = true;
  char buffer[256];
  for (;;) {
    // End of file comes only once the child and every descendant holding the pipe have closed it.
    // Any read error other than EINTR also stops the loop.
    const ssize_t n = read(read_end.get(), buffer, sizeof buffer);
    if (n > 0) {
      run.output.append(buffer, static_cast<std::size_t>(n));
    } else if (n < 0 && errno == EINTR) {
      continue;
    } else {
      break;
    }
  }
  int status = 0;
  while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
  }
  // A child that ended by a signal reports 255.
  run.exit_code = WIFEXITED(status) ? static_cast<std::uint32_t>(WEXITSTATUS(status)) : 255u;
  return run;
}

}  // namespace kx
