#pragma once
// The browser's URL cache through the system's cache service (wininet). Declarations only.

#include "platform/url_cache.h"

namespace kx {

class Win32UrlCache final : public UrlCache {
 public:
  First<CacheGroupSearch, CacheGroupFound> FindFirstGroup() override;
  bool DeleteGroup(CacheGroupId group) override;
  First<CacheEntrySearch, CacheEntryFound> FindFirstEntry(std::uint32_t buffer_size) override;
  bool DeleteEntry(const std::string& source_url) override;
};

}  // namespace kx
