#pragma once
// Files handed to another program that hold what should not stay on the disk (the connection
// settings carry the dial-up and mail passwords in plain text): each goes once the program it was
// handed to has ended, and every one still here goes when this keeper does, at the program's end.

#include <memory>
#include <string>
#include <vector>

#include "platform/event_loop.h"
#include "platform/files.h"
#include "platform/program_starter.h"

namespace kx {

class HandedFiles {
 public:
  // How often the started programs are looked at.
  static constexpr std::chrono::milliseconds kCheckInterval{500};

  HandedFiles(EventLoop& loop, Files& files) : loop_(loop), files_(files) {}
  ~HandedFiles();
  HandedFiles(const HandedFiles&) = delete;
  HandedFiles& operator=(const HandedFiles&) = delete;

  // Keeps `path` until `program` has ended.
  void Hold(std::string path, std::unique_ptr<StartedProgram> program);
  std::size_t Held() const { return held_.size(); }

 private:
  struct Handed {
    std::string path;
    std::unique_ptr<StartedProgram> program;
  };
  void Check();
  bool StillNeeded(const std::string& path) const;

  EventLoop& loop_;
  Files& files_;
  std::vector<Handed> held_;
  TimerId timer_ = kNoTimer;
};

}  // namespace kx
