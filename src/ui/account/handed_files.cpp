/*
 * Keeps each handed file until its program ends. Hold stores the path and the program, and starts
 * one shared timer if none is running. Check, on each tick, drops the entries whose program has
 * ended and deletes their files, unless a live entry has the same path. It stops the timer once
 * nothing is held, and the destructor deletes whatever is still held.
 */
#include "ui/account/handed_files.h"

#include <algorithm>

namespace kx {

HandedFiles::~HandedFiles() {
  if (timer_ != kNoTimer) loop_.StopTimer(timer_);
  for (const Handed& handed : held_) files_.Delete(handed.path);
}

void HandedFiles::Hold(std::string path, std::unique_ptr<StartedProgram> program) {
  held_.push_back({std::move(path), std::move(program)});
  if (timer_ == kNoTimer) timer_ = loop_.StartTimer(kCheckInterval, [this] { Check(); });
}

bool HandedFiles::StillNeeded(const std::string& path) const {
  // The same name drawn twice: the file now holds what a program still running was handed.
  return std::any_of(held_.begin(), held_.end(),
                     [&](const Handed& h) { return h.path == path && !h.program->Ended(); });
}

void HandedFiles::Check() {
  std::vector<std::string> done;
  std::erase_if(held_, [&](const Handed& h) {
    if (!h.program->Ended()) return false;
    done.push_back(h.path);
    return true;
  });
  for (const std::string& path : done) {
    // A path held twice is deleted only when the last live holder ends.
    if (!StillNeeded(path)) files_.Delete(path);
  }
  if (held_.empty()) {
    loop_.StopTimer(timer_);
    timer_ = kNoTimer;
  }
}

}  // namespace kx
