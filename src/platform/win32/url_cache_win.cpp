/*
 * Implements UrlCache over wininet, with each function looked up in the lazily loaded DLL. The
 * first-group and first-entry calls return the first result together with a search object that
 * owns the find handle; the caller keeps calling Next on it, and destroying it closes the handle.
 * Each find records the last error beside its result, so the caller can tell an exhausted search
 * from a failure.
 */
#include "platform/win32/url_cache_win.h"

#include <windows.h>
#include <wininet.h>

#include <algorithm>
#include <utility>
#include <vector>

#include "platform/win32/system_library_win.h"

namespace kx {
namespace {

// The browser's cache calls, from wininet loaded when first needed; a missing call fails as the
// system's own failures do.
template <class Function, class... Args>
auto Wininet(const char* name, Args... args) -> decltype(std::declval<Function*>()(args...)) {
  // Looked up on every call; the DLL itself is loaded once by SystemModule, so each call costs one
  // GetProcAddress.
  const auto function = win32::SystemFunction<Function>("wininet.dll", name);
  if (function == nullptr) {
    SetLastError(ERROR_PROC_NOT_FOUND);
    // A value-initialized result, FALSE or a null handle, the same value the real call returns on
    // failure.
    return {};
  }
  return function(args...);
}

// The last error is cleared before each call: a call that fails without setting one (some systems
// do not implement the group calls) then answers 0 instead of an older call's error.
template <class Call>
auto CallWithLastError(Call call, std::uint32_t& last_error) {
  SetLastError(ERROR_SUCCESS);
  auto result = call();
  last_error = GetLastError();
  return result;
}

class GroupSearch final : public CacheGroupSearch {
 public:
  explicit GroupSearch(HANDLE handle) : handle_(handle) {}
  // Group and entry searches are both closed by the same wininet call.
  ~GroupSearch() override { Wininet<decltype(FindCloseUrlCache)>("FindCloseUrlCache", handle_); }
  GroupSearch(const GroupSearch&) = delete;
  GroupSearch& operator=(const GroupSearch&) = delete;

  CacheGroupFound Next() override {
    CacheGroupFound found;
    // group is copied whether or not one was found; only found tells whether it is meaningful.
    GROUPID id = 0;
    found.found = CallWithLastError(
        [&] { return Wininet<decltype(FindNextUrlCacheGroup)>("FindNextUrlCacheGroup", handle_, &id, nullptr); },
        found.last_error);
    found.group = id;
    return found;
  }

 private:
  HANDLE handle_;
};

// One entry's information lands in a buffer of the size the caller offers.
CacheEntryFound ReadEntry(BOOL ok, const std::vector<char>& buffer, std::uint32_t last_error) {
  CacheEntryFound found;
  found.found = ok != FALSE;
  found.last_error = last_error;
  if (found.found) {
    // The buffer begins with the entry structure; the URL it points to is copied into the result
    // while the buffer still lives.
    const auto* info = reinterpret_cast<const INTERNET_CACHE_ENTRY_INFOA*>(buffer.data());
    if (info->lpszSourceUrlName != nullptr) found.source_url = info->lpszSourceUrlName;
  }
  return found;
}

// The size field holds this build's own structure size (the pointers in it are 64-bit here).
std::vector<char> EntryBuffer(std::uint32_t size) {
  // At least one structure's worth, even when the caller offers less; e.g. an offer of 0 still
  // allocates sizeof(INTERNET_CACHE_ENTRY_INFOA). The call is still told the caller's size, so an
  // offer that is too small fails with ERROR_INSUFFICIENT_BUFFER in last_error.
  std::vector<char> buffer(std::max<std::size_t>(size, sizeof(INTERNET_CACHE_ENTRY_INFOA)));
  reinterpret_cast<INTERNET_CACHE_ENTRY_INFOA*>(buffer.data())->dwStructSize = sizeof(INTERNET_CACHE_ENTRY_INFOA);
  return buffer;
}

class EntrySearch final : public CacheEntrySearch {
 public:
  explicit EntrySearch(HANDLE handle) : handle_(handle) {}
  ~EntrySearch() override { Wininet<decltype(FindCloseUrlCache)>("FindCloseUrlCache", handle_); }
  EntrySearch(const EntrySearch&) = delete;
  EntrySearch& operator=(const EntrySearch&) = delete;

  CacheEntryFound Next(std::uint32_t buffer_size) override {
    std::vector<char> buffer = EntryBuffer(buffer_size);
    // The caller's size, not the allocation's, is what the call is told it may fill.
    DWORD size = buffer_size;
    std::uint32_t last_error = 0;
    const BOOL ok = CallWithLastError(
        [&] {
          return Wininet<decltype(FindNextUrlCacheEntryA)>(
              "FindNextUrlCacheEntryA", handle_, reinterpret_cast<INTERNET_CACHE_ENTRY_INFOA*>(buffer.data()), &size);
        },
        last_error);
    return ReadEntry(ok, buffer, last_error);
  }

 private:
  HANDLE handle_;
};

}  // namespace

UrlCache::First<CacheGroupSearch, CacheGroupFound> Win32UrlCache::FindFirstGroup() {
  First<CacheGroupSearch, CacheGroupFound> first;
  GROUPID id = 0;
  HANDLE handle = CallWithLastError(
      [&] {
        // Flags and filter of 0 ask for every group.
        return Wininet<decltype(FindFirstUrlCacheGroup)>("FindFirstUrlCacheGroup", 0, 0, nullptr, 0, &id, nullptr);
      },
      first.found.last_error);
  // Without a handle no search object is made and found stays false; last_error then says why.
  if (handle != nullptr) {
    first.search = std::make_unique<GroupSearch>(handle);
    first.found.found = true;
    first.found.group = id;
  }
  return first;
}

bool Win32UrlCache::DeleteGroup(CacheGroupId group) {
  // CACHEGROUP_FLAG_FLUSHURL_ONDELETE removes the group's entries from the cache along with the
  // group.
  return Wininet<decltype(DeleteUrlCacheGroup)>("DeleteUrlCacheGroup", group, CACHEGROUP_FLAG_FLUSHURL_ONDELETE,
                                                nullptr) != FALSE;
}

UrlCache::First<CacheEntrySearch, CacheEntryFound> Win32UrlCache::FindFirstEntry(std::uint32_t buffer_size) {
  First<CacheEntrySearch, CacheEntryFound> first;
  std::vector<char> buffer = EntryBuffer(buffer_size);
  DWORD size = buffer_size;
  std::uint32_t last_error = 0;
  HANDLE handle = CallWithLastError(
      [&] {
        // A null search pattern enumerates every entry.
        return Wininet<decltype(FindFirstUrlCacheEntryA)>(
            "FindFirstUrlCacheEntryA", nullptr, reinterpret_cast<INTERNET_CACHE_ENTRY_INFOA*>(buffer.data()), &size);
      },
      last_error);
  // The entry is read from the buffer only when a handle came back.
  first.found = ReadEntry(handle != nullptr, buffer, last_error);
  if (handle != nullptr) first.search = std::make_unique<EntrySearch>(handle);
  return first;
}

bool Win32UrlCache::DeleteEntry(const std::string& source_url) {
  return Wininet<decltype(DeleteUrlCacheEntryA)>("DeleteUrlCacheEntryA", source_url.c_str()) != FALSE;
}

}  // namespace kx
