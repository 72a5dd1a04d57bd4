#include "system/console_runner.h"

#include <memory>
#include <mutex>
#include <thread>

namespace kx {

ConsoleRun ConsoleRunner::Run(const std::string& command_line) {
  struct Shared {
    std::mutex mutex;
    bool done = false;
    ConsoleRun result;
  };
  auto shared = std::make_shared<Shared>();
  std::thread worker([shared, &runner = runner_, &loop = loop_, command_line] {
    ConsoleRun result;
    try {
      result = runner.Run(command_line);
    } catch (...) {
      result = ConsoleRun{};  // a runner that throws could not start the tool
    }
    {
      std::lock_guard lock(shared->mutex);
      shared->result = std::move(result);
      shared->done = true;
    }
    loop.WakeWait();
  });
  struct Join {
    std::thread& t;
    ~Join() { t.join(); }
  } join{worker};
  loop_.Wait([&] {
    std::lock_guard lock(shared->mutex);
    return shared->done;
  });
  std::lock_guard lock(shared->mutex);
  return std::move(shared->result);
}

}  // namespace kx
