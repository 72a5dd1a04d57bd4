// The mailbox cleaner in its window against a real Dovecot on loopback (run inside
// tools/sandbox/netns-run, as root: the servers are started here and stop with this program).
//
// 1. Real time, 200 messages: the wall time from "Login" to the list shown, against the floor the
//    cleaner's own pacing sets: the same run in virtual time, where ticks and pauses take exactly
//    their length and the server answers in no time. Goal: at most 1.1 times the floor. Beside it
//    the CPU per message of this process (the whole program side: window, cleaner, socket layer,
//    loop) and of Dovecot's processes over the same run: the goal is at most 50 us per message
//    beyond the server's own, that is for this process.
// 2. Virtual pauses and ticks, 2,000 and 20,000 messages: the same CPU figures per message, a bare
//    blocking POP3 client's beside them, and the heap held per listed message; all should stay flat
//    from 2,000 to 20,000 (the work grows linearly).

#include <dirent.h>
#include <malloc.h>
#include <netinet/in.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <map>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "servers/mail_servers.h"
#include "ui/itools/mail/mail_window.h"

namespace kx::test {
namespace {

double Seconds(const timeval& t) {
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_usec) / 1e6;
}

double CpuSeconds() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return Seconds(usage.ru_utime) + Seconds(usage.ru_stime);
}

// User-mode CPU only: the program's own work, without the kernel's part in polling, sleeping
// between virtual jumps and moving bytes through the sockets.
double UserCpuSeconds() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return Seconds(usage.ru_utime);
}

std::size_t HeapInUse() {
  return mallinfo2().uordblks;
}

// CPU seconds of Dovecot's master and every process under it, the ended ones included (their
// time is in their parents' children's time once reaped).
double ServerCpuSeconds(const MailServers& servers) {
  int master = 0;
  std::ifstream(servers.Folder() + "/run/dovecot/master.pid") >> master;
  if (master <= 0) throw std::runtime_error("no Dovecot master.pid");
  struct Process {
    int parent = 0;
    double cpu = 0;
  };
  std::map<int, Process> processes;
  const double tick = static_cast<double>(sysconf(_SC_CLK_TCK));
  DIR* proc = opendir("/proc");
  while (dirent* entry = readdir(proc)) {
    const int pid = std::atoi(entry->d_name);
    if (pid <= 0) continue;
    std::ifstream stat("/proc/" + std::string(entry->d_name) + "/stat");
    std::string text;
    if (!std::getline(stat, text)) continue;
    // The command name may hold blanks; the fields follow its closing parenthesis.
    std::istringstream fields(text.substr(text.rfind(')') + 2));
    std::string field;
    std::vector<std::string> values;
    while (fields >> field) values.push_back(field);
    if (values.size() < 15) continue;
    // state ppid ... utime(12) stime(13) cutime(14) cstime(15), counted from the state as 1.
    processes[pid] = {
        std::atoi(values[1].c_str()),
        (std::stod(values[11]) + std::stod(values[12]) + std::stod(values[13]) + std::stod(values[14])) / tick};
  }
  closedir(proc);
  double total = 0;
  for (const auto& [pid, process] : processes) {
    for (int up = pid; up > 1 && processes.count(up) != 0; up = processes[up].parent) {
      if (up == master) {
        total += process.cpu;
        break;
      }
    }
  }
  return total;
}

// The cleaner's rows, for a run that did not reach its list.
[[noreturn]] void NoList(const MailWindow& w) {
  std::string rows;
  for (const std::string& row : w.Rows(MailSlot::kMailboxCleaner)) rows += "\n  " + row;
  throw std::runtime_error("no list; the cleaner's log:" + rows);
}

void LogIn(MailWindow& w, int port) {
  w.OpenCleaner();
  w.Field(12).SetText("127.0.0.1:" + std::to_string(port));
  w.Field(13).SetText(kMailUser);
  w.Field(14).SetText(kMailPassword);
  w.Press(itools::kLogin);
}

// Virtual seconds from "Login" to the list shown: the pace of the cleaner's own ticks and pauses,
// with no time for the server.
double PacingFloorSeconds(MailServers& servers) {
  WindowHarness h(HarnessLoop::kRealSockets, std::chrono::milliseconds(3));
  MailWindow w(h);
  const std::int64_t start = h.Loop().NowMs();
  LogIn(w, servers.Pop3Port());
  if (!w.RunUntil([&] { return w.CleanerWaiting(); }, std::chrono::milliseconds(100))) NoList(w);
  const double floor = static_cast<double>(h.Loop().NowMs() - start) / 1000.0;
  std::printf("pacing floor, %zu messages: %.2f s\n", w.List().Rows().size(), floor);
  return floor;
}

void RealTime(MailServers& servers) {
  constexpr int kMessages = 200;
  servers.FillMailbox(kMailUser, kMessages, 2000);
  const double floor = PacingFloorSeconds(servers);
  WindowHarness h(HarnessLoop::kRealTime);
  MailWindow w(h);
  const double cpu_before = CpuSeconds();
  const double server_before = ServerCpuSeconds(servers);
  const auto start = std::chrono::steady_clock::now();
  LogIn(w, servers.Pop3Port());
  const auto limit = std::chrono::milliseconds(static_cast<std::int64_t>(floor * 2000)) + std::chrono::seconds(30);
  if (!w.RunUntil([&] { return w.CleanerWaiting(); }, std::chrono::milliseconds(5), limit)) NoList(w);
  const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  const double cpu = CpuSeconds() - cpu_before;
  const double server = ServerCpuSeconds(servers) - server_before;
  std::printf("real time, %d messages: %.2f s wall, pacing floor %.2f s, ratio %.3f (goal <= 1.1)\n", kMessages, wall,
              floor, wall / floor);
  std::printf(
      "real time, %d messages: this process %.1f us CPU per message (goal <= 50 beyond the server's own); "
      "Dovecot %.1f us per message\n",
      kMessages, cpu / kMessages * 1e6, server / kMessages * 1e6);
}

// The same POP3 commands as the cleaner, by a blocking client that does nothing with the replies.
double BareClientCpu(int port, int messages) {
  const int s = ::socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_port = htons(static_cast<std::uint16_t>(port));
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  const double start = CpuSeconds();
  if (::connect(s, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) throw std::runtime_error("connect");
  std::string pending;
  const auto read_until = [&](const std::string& end) {
    char buffer[65536];
    while (pending.find(end) == std::string::npos) {
      const ssize_t n = ::recv(s, buffer, sizeof buffer, 0);
      if (n <= 0) throw std::runtime_error("recv");
      pending.append(buffer, static_cast<std::size_t>(n));
    }
    pending.erase(0, pending.find(end) + end.size());
  };
  const auto command = [&](const std::string& text, const std::string& end) {
    const std::string line = text + "\r\n";
    ::send(s, line.data(), line.size(), 0);
    read_until(end);
  };
  read_until("\r\n");
  command(std::string("user ") + kMailUser, "\r\n");
  command(std::string("pass ") + kMailPassword, "\r\n");
  command("STAT", "\r\n");
  command("LIST", "\r\n.\r\n");
  for (int i = 1; i <= messages; ++i) command("TOP " + std::to_string(i) + " 1", "\r\n.\r\n");
  command("QUIT", "\r\n");
  ::close(s);
  return CpuSeconds() - start;
}

void VirtualTime(MailServers& servers, int messages) {
  servers.FillMailbox(kMailUser, messages, 2000);
  const double bare = BareClientCpu(servers.Pop3Port(), messages);
  // Dovecot answers on loopback within a millisecond: a short quiet while keeps the wall time low.
  WindowHarness h(HarnessLoop::kRealSockets, std::chrono::milliseconds(3));
  MailWindow w(h);
  const std::size_t heap_before = HeapInUse();
  const double cpu_before = CpuSeconds();
  const double user_before = UserCpuSeconds();
  const double server_before = ServerCpuSeconds(servers);
  const auto start = std::chrono::steady_clock::now();
  LogIn(w, servers.Pop3Port());
  // Looked at every 10 virtual seconds: the ticks and pauses between run as they fall due.
  if (!w.RunUntil([&] { return w.CleanerWaiting(); }, std::chrono::seconds(10), std::chrono::hours(100))) NoList(w);
  const double cpu = CpuSeconds() - cpu_before;
  const double user = UserCpuSeconds() - user_before;
  const double server = ServerCpuSeconds(servers) - server_before;
  const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  const double heap = static_cast<double>(HeapInUse() - heap_before);
  std::printf(
      "virtual time, %5d messages: this process %.1f us CPU per message (%.1f us in user mode, the goal's figure: "
      "<= 50), Dovecot %.1f us, a bare POP3 client %.1f us; heap %.0f bytes per message; %.1f s wall, %zu rows\n",
      messages, cpu / messages * 1e6, user / messages * 1e6, server / messages * 1e6, bare / messages * 1e6,
      heap / messages, wall, w.List().Rows().size());
}

}  // namespace
}  // namespace kx::test

// Arguments: which parts to run ("real", "2000", "20000"); all of them by default.
int main(int argc, char** argv) {
  std::setvbuf(stdout, nullptr, _IOLBF, 0);  // each figure as soon as it is measured
  const auto wanted = [&](const std::string& part) {
    if (argc < 2) return true;
    for (int i = 1; i < argc; ++i) {
      if (part == argv[i]) return true;
    }
    return false;
  };
  try {
    kx::test::MailServers servers;
    if (wanted("real")) kx::test::RealTime(servers);
    if (wanted("2000")) kx::test::VirtualTime(servers, 2000);
    if (wanted("20000")) kx::test::VirtualTime(servers, 20000);
  } catch (const std::exception& failure) {
    std::fprintf(stderr, "mail_cleaner_bench: %s\n", failure.what());
    return 1;
  }
  return 0;
}
