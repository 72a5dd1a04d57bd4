// The mailbox cleaner against a real Dovecot on loopback (run inside tools/sandbox/netns-run, as
// root: the servers are started here and stop with this program).
//
// 1. Real time, 200 messages: the wall time from "Login" to the list shown, against the floor the
//    cleaner's own pacing sets (every tick of its 100 ms timer and every 100 ms pause over a line).
//    Goal: at most 1.1 times the floor.
// 2. Virtual pauses and ticks, 2,000 and 20,000 messages: the CPU time this process spends per
//    message, beyond what a bare blocking POP3 client spends on the same commands (the server's
//    own work is in its processes), and the heap held per listed message. Goal: at most 50 us per
//    message beyond the bare client, both growing linearly.

#include <malloc.h>
#include <netinet/in.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <stdexcept>
#include <string>

#include "servers/mail_servers.h"
#include "ui/itools/mail/mail_panels.h"

namespace kx::test {
namespace {

double CpuSeconds() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
         static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

std::size_t HeapInUse() { return mallinfo2().uordblks; }

// The loop's clock, with the pauses counted.
class CountingClock final : public Clock {
 public:
  explicit CountingClock(Clock& inner) : inner_(inner) {}
  TimeOfDay Now() const override { return inner_.Now(); }
  std::int64_t TickMs() const override { return inner_.TickMs(); }
  void Sleep(std::chrono::milliseconds duration) override {
    ++pauses;
    inner_.Sleep(duration);
  }
  long pauses = 0;

 private:
  Clock& inner_;
};

WindowContext WithClock(const WindowContext& c, Clock& clock) {
  return WindowContext{c.app,      c.docking,         c.values,          clock,
                       c.time_format, c.console,       c.registry,        c.files,
                       c.os,       c.resources,       c.network_parameters, c.network_adapters,
                       c.host_addresses, c.computer_name, c.shutdown,     c.shell,
                       c.icmp,     c.sockets,         c.number_format,   c.launcher,
                       c.current_tool_window};
}

void LogIn(MailPanels& p, int port) {
  p.cleaner_server.SetText("127.0.0.1:" + std::to_string(port));
  p.cleaner_user.SetText(kMailUser);
  p.cleaner_password.SetText(kMailPassword);
  p.cleaner.Press();
}

bool ListShown(MailPanels& p) { return p.cleaner.ListShown() && p.cleaner.Step() == 12; }

void RealTime(MailServers& servers) {
  constexpr int kMessages = 200;
  servers.FillMailbox(kMailUser, kMessages, 2000);
  WindowHarness h(HarnessLoop::kRealTime);
  CountingClock clock(h.clock);
  WindowContext context = WithClock(h.context, clock);
  MailPanels p(h, context);
  const auto start = std::chrono::steady_clock::now();
  LogIn(p, servers.Pop3Port());
  if (!p.RunUntil([&] { return ListShown(p); }, std::chrono::milliseconds(5))) throw std::runtime_error("no list");
  const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  const double floor = (static_cast<double>(p.ticks) + static_cast<double>(clock.pauses)) * 0.1;
  std::printf("real time, %d messages: %.2f s wall, floor %.2f s (%ld ticks, %ld pauses), ratio %.3f (goal <= 1.1)\n",
              kMessages, wall, floor, p.ticks, clock.pauses, wall / floor);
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
  MailPanels p(h);
  const std::size_t heap_before = HeapInUse();
  const double cpu_before = CpuSeconds();
  const auto start = std::chrono::steady_clock::now();
  LogIn(p, servers.Pop3Port());
  if (!p.RunUntil([&] { return ListShown(p); }, std::chrono::milliseconds(100))) throw std::runtime_error("no list");
  const double cpu = CpuSeconds() - cpu_before;
  const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  const double heap = static_cast<double>(HeapInUse() - heap_before);
  std::printf(
      "virtual time, %5d messages: %.1f us CPU per message, bare client %.1f us, beyond it %.1f us (goal <= 50); "
      "heap %.0f bytes per message; %.1f s wall, %zu rows\n",
      messages, cpu / messages * 1e6, bare / messages * 1e6, (cpu - bare) / messages * 1e6, heap / messages, wall,
      p.ls.Rows().size());
}

}  // namespace
}  // namespace kx::test

int main() {
  try {
    kx::test::MailServers servers;
    kx::test::RealTime(servers);
    kx::test::VirtualTime(servers, 2000);
    kx::test::VirtualTime(servers, 20000);
  } catch (const std::exception& failure) {
    std::fprintf(stderr, "mail_cleaner_bench: %s\n", failure.what());
    return 1;
  }
  return 0;
}
