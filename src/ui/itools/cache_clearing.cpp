#include "ui/itools/cache_clearing.h"

namespace kx {
namespace {

// The group calls of some systems fail without naming an error (they have no groups to offer);
// that is no failure of the clearing.
bool NoGroupsLeft(std::uint32_t last_error) {
  return last_error == kCacheErrorFileNotFound || last_error == 0;
}

}  // namespace

bool CacheClearing::Step() {
  switch (phase_) {
    case Phase::kFirstGroup: FirstGroup(); break;
    case Phase::kGroups: NextGroup(); break;
    case Phase::kFirstEntry: FirstEntry(); break;
    case Phase::kEntries: NextEntry(); break;
  }
  return outcome_ == Outcome::kRunning;
}

void CacheClearing::FirstGroup() {
  auto first = cache_.FindFirstGroup();
  if (first.search) {
    groups_ = std::move(first.search);
    group_ = first.found.group;
    phase_ = Phase::kGroups;
  } else if (NoGroupsLeft(first.found.last_error)) {
    phase_ = Phase::kFirstEntry;
  } else {
    group_search_error_ = first.found.last_error;
    End(Outcome::kGroupSearchFailed);
  }
}

void CacheClearing::NextGroup() {
  cache_.DeleteGroup(group_);
  const CacheGroupFound next = groups_->Next();
  if (next.found) {
    group_ = next.group;
  } else if (NoGroupsLeft(next.last_error)) {
    groups_.reset();
    phase_ = Phase::kFirstEntry;
  } else {
    End(Outcome::kNotAllRemoved);
  }
}

void CacheClearing::FirstEntry() {
  auto first = cache_.FindFirstEntry(kCacheEntryBufferSize);
  if (first.search) {
    entries_ = std::move(first.search);
    entry_url_ = first.found.source_url;
    phase_ = Phase::kEntries;
  } else {
    End(first.found.last_error == kCacheErrorNoMoreItems ? Outcome::kCleared : Outcome::kNotAllRemoved);
  }
}

void CacheClearing::NextEntry() {
  // An entry that will not go (in use, say) is passed over: the rest still goes.
  cache_.DeleteEntry(entry_url_);
  const CacheEntryFound next = entries_->Next(kCacheEntryBufferSize);
  if (next.found) {
    entry_url_ = next.source_url;
  } else {
    End(next.last_error == kCacheErrorNoMoreItems ? Outcome::kCleared : Outcome::kNotAllRemoved);
  }
}

void CacheClearing::End(Outcome outcome) {
  outcome_ = outcome;
  groups_.reset();
  entries_.reset();
}

}  // namespace kx
