#pragma once
// Real implementations on Linux, where a native test is better served by the real thing.

#include "platform/clock.h"
#include "platform/files.h"

namespace kx {

class PosixFiles final : public Files {
 public:
  bool WriteAll(const std::string& path, const std::string& bytes) override;
  std::optional<std::string> ReadAll(const std::string& path) const override;
  bool Delete(const std::string& path) override;
  bool Exists(const std::string& path) const override;
};

class PosixClock final : public Clock {
 public:
  TimeOfDay Now() const override;
  std::int64_t TickMs() const override;
  void Sleep(std::chrono::milliseconds duration) override;
};

}  // namespace kx
