#pragma once
// The browser's URL cache: its groups and its entries, searched and deleted one by one. Every
// answer carries the thread's last error as the system left it after the call, because the rules
// of the clearing tell "nothing (more) to find" from a failure by that number alone.

#include <cstdint>
#include <memory>
#include <string>

namespace kx {

// Last errors the clearing looks for.
inline constexpr std::uint32_t kCacheErrorFileNotFound = 2;  // no (more) groups
inline constexpr std::uint32_t kCacheErrorInsufficientBuffer = 122;
inline constexpr std::uint32_t kCacheErrorNoMoreItems = 259;  // no (more) entries

using CacheGroupId = std::int64_t;

struct CacheGroupFound {
  bool found = false;
  CacheGroupId group = 0;
  std::uint32_t last_error = 0;
};

struct CacheEntryFound {
  bool found = false;
  std::string source_url;
  std::uint32_t last_error = 0;
};

// An open search of groups or entries; closing it (destroying it) ends the search.
class CacheGroupSearch {
 public:
  virtual ~CacheGroupSearch() = default;
  virtual CacheGroupFound Next() = 0;
};

class CacheEntrySearch {
 public:
  virtual ~CacheEntrySearch() = default;
  // `buffer_size`: the bytes offered for the entry's information; an entry that needs more is
  // not found, with kCacheErrorInsufficientBuffer.
  virtual CacheEntryFound Next(std::uint32_t buffer_size) = 0;
};

class UrlCache {
 public:
  virtual ~UrlCache() = default;

  template <class Search, class Found>
  struct First {
    std::unique_ptr<Search> search;  // null when the search could not start
    Found found;
  };

  // Every group, no filter.
  virtual First<CacheGroupSearch, CacheGroupFound> FindFirstGroup() = 0;
  // Deletes the group together with its entries.
  virtual bool DeleteGroup(CacheGroupId group) = 0;
  // Every entry, no pattern.
  virtual First<CacheEntrySearch, CacheEntryFound> FindFirstEntry(std::uint32_t buffer_size) = 0;
  virtual bool DeleteEntry(const std::string& source_url) = 0;
};

}  // namespace kx
