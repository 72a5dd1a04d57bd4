#pragma once
// Clearing the browser's URL cache, one piece at a time: first every group (deleted with its
// entries), then every entry left. Each Step does one group or one entry, so that the caller can
// let the program's other events run in between.

#include <cstdint>
#include <memory>
#include <string>

#include "platform/url_cache.h"

namespace kx {

// The bytes offered for one entry's information; an entry that needs more ends the clearing.
inline constexpr std::uint32_t kCacheEntryBufferSize = 2048;

class CacheClearing {
 public:
  enum class Outcome { kRunning, kCleared, kGroupSearchFailed, kNotAllRemoved };

  explicit CacheClearing(UrlCache& cache) : cache_(cache) {}

  // Does the next group or entry; false once the clearing is over.
  bool Step();
  Outcome Result() const { return outcome_; }
  // The last error of a group search that could not start (kGroupSearchFailed).
  std::uint32_t GroupSearchError() const { return group_search_error_; }

 private:
  enum class Phase { kFirstGroup, kGroups, kFirstEntry, kEntries };
  void FirstGroup();
  void NextGroup();
  void FirstEntry();
  void NextEntry();
  void End(Outcome outcome);

  UrlCache& cache_;
  Phase phase_ = Phase::kFirstGroup;
  Outcome outcome_ = Outcome::kRunning;
  std::uint32_t group_search_error_ = 0;
  std::unique_ptr<CacheGroupSearch> groups_;
  CacheGroupId group_ = 0;
  std::unique_ptr<CacheEntrySearch> entries_;
  std::string entry_url_;
};

}  // namespace kx
