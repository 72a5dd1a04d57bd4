/*
 * Fakes the cache's find-first and find-next searches over the groups and entries lists. Each
 * search copies its list when it starts, so deletions made during a search do not shift it. Each
 * search also holds a Counted that keeps open_searches raised while it lives, so a test can check
 * that every search object was released.
 */
#include "support/fake_url_cache.h"

#include <algorithm>

namespace kx::test {
namespace {

// Raises the counter it is given for its own lifetime; it cannot be copied, so no object lowers
// the counter twice.
class Counted {
 public:
  explicit Counted(int& open) : open_(open) { ++open_; }
  ~Counted() { --open_; }
  Counted(const Counted&) = delete;
  Counted& operator=(const Counted&) = delete;

 private:
  int& open_;
};

class FakeGroupSearch final : public CacheGroupSearch {
 public:
  FakeGroupSearch(FakeUrlCache& cache, std::vector<CacheGroupId> groups)
      : cache_(cache), groups_(std::move(groups)), counted_(cache.open_searches) {}
  CacheGroupFound Next() override {
    // FindFirstGroup has already returned position 0, so each Next moves on first: with
    // groups_before_failure 2 the first Next returns groups[1] and the second fails.
    ++position_;
    if (cache_.groups_before_failure >= 0 && position_ >= static_cast<std::size_t>(cache_.groups_before_failure)) {
      return {false, 0, cache_.next_group_error};
    }
    if (position_ >= groups_.size()) return {false, 0, kCacheErrorFileNotFound};
    return {true, groups_[position_], 0};
  }

 private:
  FakeUrlCache& cache_;
  std::vector<CacheGroupId> groups_;  // as they were when the search began
  std::size_t position_ = 0;
  Counted counted_;
};

CacheEntryFound Offer(const FakeUrlCache::Entry& entry, std::uint32_t buffer_size) {
  // Equal sizes fit, so an info_size of 200 needs a buffer of at least 200.
  if (entry.info_size > buffer_size) return {false, {}, kCacheErrorInsufficientBuffer};
  return {true, entry.url, 0};
}

class FakeEntrySearch final : public CacheEntrySearch {
 public:
  FakeEntrySearch(FakeUrlCache& cache, std::vector<FakeUrlCache::Entry> entries)
      : cache_(cache), entries_(std::move(entries)), counted_(cache.open_searches) {}
  CacheEntryFound Next(std::uint32_t buffer_size) override {
    cache_.buffer_sizes.push_back(buffer_size);
    // position_ is the index last returned, and the next candidate is position_ + 1.
    if (position_ + 1 >= entries_.size()) return {false, {}, kCacheErrorNoMoreItems};
    const CacheEntryFound found = Offer(entries_[position_ + 1], buffer_size);
    // The system's search stays on an entry whose information did not fit.
    if (found.found) ++position_;
    return found;
  }

 private:
  FakeUrlCache& cache_;
  std::vector<FakeUrlCache::Entry> entries_;
  std::size_t position_ = 0;
  Counted counted_;
};

}  // namespace

UrlCache::First<CacheGroupSearch, CacheGroupFound> FakeUrlCache::FindFirstGroup() {
  if (group_search_refused_with != 0) return {nullptr, {false, 0, group_search_refused_with}};
  if (groups.empty()) return {nullptr, {false, 0, kCacheErrorFileNotFound}};
  return {std::make_unique<FakeGroupSearch>(*this, groups), {true, groups.front(), 0}};
}

bool FakeUrlCache::DeleteGroup(CacheGroupId group) {
  deleted_groups.push_back(group);
  // The request is recorded even for an unknown group, and every copy of the group is removed.
  return std::erase(groups, group) > 0;
}

UrlCache::First<CacheEntrySearch, CacheEntryFound> FakeUrlCache::FindFirstEntry(std::uint32_t buffer_size) {
  buffer_sizes.push_back(buffer_size);
  if (entries.empty()) return {nullptr, {false, {}, kCacheErrorNoMoreItems}};
  const CacheEntryFound found = Offer(entries.front(), buffer_size);
  // A first entry too large for the buffer opens no search, so the caller has to start over with a
  // larger buffer.
  if (!found.found) return {nullptr, found};
  return {std::make_unique<FakeEntrySearch>(*this, entries), found};
}

bool FakeUrlCache::DeleteEntry(const std::string& source_url) {
  deleted_urls.push_back(source_url);
  return std::erase_if(entries, [&](const Entry& e) { return e.url == source_url; }) > 0;
}

}  // namespace kx::test
