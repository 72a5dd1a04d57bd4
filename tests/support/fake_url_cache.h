#pragma once
// The browser's URL cache as plain lists: groups and entries that a test sets up, searched and
// deleted by the rules the system's cache service follows, and the calls recorded.

#include <vector>

#include "platform/url_cache.h"

namespace kx::test {

class FakeUrlCache : public UrlCache {
 public:
  struct Entry {
    std::string url;
    std::uint32_t info_size = 200;  // bytes its information needs
  };

  First<CacheGroupSearch, CacheGroupFound> FindFirstGroup() override;
  bool DeleteGroup(CacheGroupId group) override;
  First<CacheEntrySearch, CacheEntryFound> FindFirstEntry(std::uint32_t buffer_size) override;
  bool DeleteEntry(const std::string& source_url) override;

  std::vector<CacheGroupId> groups;
  std::vector<Entry> entries;
  // Set: the group search does not start, with this last error.
  std::uint32_t group_search_refused_with = 0;
  // Set: asking for the group after this many fails with `next_group_error`.
  int groups_before_failure = -1;
  std::uint32_t next_group_error = 0;

  std::vector<CacheGroupId> deleted_groups;
  std::vector<std::string> deleted_urls;
  std::vector<std::uint32_t> buffer_sizes;  // offered to every entry search call
  int open_searches = 0;
};

}  // namespace kx::test
