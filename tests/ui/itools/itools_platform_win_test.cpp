// What the Internet Tools and the mail account change on the real system, under Wine: the browser
// and mail-client settings in the registry, read back with the system's own calls, and the
// clearing of the URL cache against entries made with the system's own cache calls.

#include <windows.h>
#include <wininet.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/run_in_steps.h"
#include "platform/win32/event_loop_win.h"
#include "platform/win32/url_cache_win.h"
#include "platform/win32/win32_platform.h"
#include "support/fake_platform.h"
#include "ui/itools/browser_settings.h"
#include "ui/itools/cache_clearing.h"
#include "ui/itools/mail_account.h"

namespace kx {
namespace {

struct RegistryValue {
  std::string name;
  DWORD type = 0;
  std::string data;
};

// The values of a key in the order the registry keeps them.
std::vector<RegistryValue> ValuesOf(const std::string& key) {
  std::vector<RegistryValue> values;
  HKEY handle = nullptr;
  if (RegOpenKeyExA(HKEY_CURRENT_USER, key.c_str(), 0, KEY_READ, &handle) != ERROR_SUCCESS) return values;
  for (DWORD i = 0;; ++i) {
    char name[256];
    DWORD name_size = sizeof name;
    BYTE data[1024];
    DWORD data_size = sizeof data;
    DWORD type = 0;
    if (RegEnumValueA(handle, i, name, &name_size, nullptr, &type, data, &data_size) != ERROR_SUCCESS) break;
    values.push_back({std::string(name, name_size), type, std::string(reinterpret_cast<char*>(data), data_size)});
  }
  RegCloseKey(handle);
  return values;
}

bool KeyExists(const std::string& key) {
  HKEY handle = nullptr;
  if (RegOpenKeyExA(HKEY_CURRENT_USER, key.c_str(), 0, KEY_READ, &handle) != ERROR_SUCCESS) return false;
  RegCloseKey(handle);
  return true;
}

std::string Sz(const std::string& text) {
  return text + std::string(1, '\0');
}
std::string Dword(DWORD value) {
  return std::string(reinterpret_cast<const char*>(&value), sizeof value);
}

class SettingsInRegistry : public ::testing::Test {
 protected:
  void SetUp() override {
    RegDeleteTreeA(HKEY_CURRENT_USER, kMailAccountsKey);
    RegDeleteTreeA(HKEY_CURRENT_USER, kConnectionsKey);
  }
  Win32Registry registry_;
  test::FakeMessageBoxes boxes_;
};

TEST_F(SettingsInRegistry, HomePageIsTheStartPageString) {
  SetHomePage(registry_, boxes_, " www.acme.example ");
  const auto values = ValuesOf(kBrowserMainKey);
  auto it = std::find_if(values.begin(), values.end(), [](const auto& v) { return v.name == "Start Page"; });
  ASSERT_NE(it, values.end());
  EXPECT_EQ(it->type, static_cast<DWORD>(REG_SZ));
  EXPECT_EQ(it->data, Sz("http://www.acme.example"));
  EXPECT_EQ(boxes_.shown.back().text, "Home Page Set.");
}

TEST_F(SettingsInRegistry, RemoveProxySwitchesItOffAndDeletesTheConnectionsKey) {
  registry_.SetDword(RegistryRoot::kCurrentUser, kInternetSettingsKey, "ProxyEnable", 1, kKeyAllButRead);
  registry_.SetString(RegistryRoot::kCurrentUser, kConnectionsKey, "DefaultConnectionSettings", "saved");
  ASSERT_TRUE(KeyExists(kConnectionsKey));
  RemoveProxy(registry_, boxes_);
  EXPECT_EQ(registry_.GetDword(RegistryRoot::kCurrentUser, kInternetSettingsKey, "ProxyEnable"), 0u);
  EXPECT_FALSE(KeyExists(kConnectionsKey));
  RemoveProxy(registry_, boxes_);  // and again, with nothing left to delete
  EXPECT_EQ(boxes_.shown.size(), 2u);
  EXPECT_EQ(boxes_.shown.back().text, "Proxy settings removed.");
}

TEST_F(SettingsInRegistry, TwoAccountsInARowGetTheNextNumbersAndTheirNineValues) {
  const MailAccountFields fields{"Ann Smith", "ann@acme.example", "pop.acme.example", "smtp.acme.example", "ann"};
  AddMailAccount(registry_, boxes_, fields, "1");
  AddMailAccount(registry_, boxes_, fields, "0");
  EXPECT_EQ(registry_.SubKeyNames(RegistryRoot::kCurrentUser, kMailAccountsKey),
            (std::vector<std::string>{"00000001", "00000002"}));
  for (const char* number : {"00000001", "00000002"}) {
    SCOPED_TRACE(number);
    const DWORD sicily = std::string(number) == "00000001" ? 2 : 0;
    // The address is written twice under one name, so the key holds eight values. (Their order is
    // the registry's own: Wine keeps them sorted by name.)
    std::vector<RegistryValue> expected = {
        {"Account name", REG_SZ, Sz("ann@acme.example")}, {"SMTP Email Address", REG_SZ, Sz("ann@acme.example")},
        {"Connection Type", REG_DWORD, Dword(3)},         {"SMTP Use Sicily", REG_DWORD, Dword(sicily)},
        {"POP3 Server", REG_SZ, Sz("pop.acme.example")},  {"POP3 User Name", REG_SZ, Sz("ann")},
        {"SMTP Display Name", REG_SZ, Sz("Ann Smith")},   {"SMTP Server", REG_SZ, Sz("smtp.acme.example")},
    };
    auto values = ValuesOf(std::string(kMailAccountsKey) + "\\" + number);
    const auto by_name = [](const RegistryValue& a, const RegistryValue& b) { return a.name < b.name; };
    std::sort(values.begin(), values.end(), by_name);
    std::sort(expected.begin(), expected.end(), by_name);
    ASSERT_EQ(values.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
      EXPECT_EQ(values[i].name, expected[i].name);
      EXPECT_EQ(values[i].type, expected[i].type) << expected[i].name;
      EXPECT_EQ(values[i].data, expected[i].data) << expected[i].name;
    }
  }
  EXPECT_EQ(boxes_.shown.back().text, "Email Account Added.");
}

TEST_F(SettingsInRegistry, NumberingReadsTheLargestOfTheExistingNames) {
  for (const char* name : {"00000001", "0000000A", "00000003"}) {
    registry_.CreateKey(RegistryRoot::kCurrentUser, std::string(kMailAccountsKey) + "\\" + name, kKeyAllButRead);
  }
  AddMailAccount(registry_, boxes_, {"A", "a@b", "p", "s", "u"}, "");
  EXPECT_TRUE(KeyExists(std::string(kMailAccountsKey) + "\\0000000B"));
}

// ---- The URL cache ----

// An entry made as the browser makes one: a file in the cache and the entry committed over it.
void MakeCacheEntry(const std::string& url, const std::string& header_info = "") {
  char file[MAX_PATH] = {};
  ASSERT_TRUE(CreateUrlCacheEntryA(url.c_str(), 0, "html", file, 0)) << GetLastError();
  HANDLE handle = CreateFileA(file, GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
  ASSERT_NE(handle, INVALID_HANDLE_VALUE);
  DWORD written = 0;
  WriteFile(handle, "<html></html>", 13, &written, nullptr);
  CloseHandle(handle);
  const FILETIME never{};
  std::string header = header_info;
  ASSERT_TRUE(CommitUrlCacheEntryA(url.c_str(), file, never, never, NORMAL_CACHE_ENTRY,
                                   header.empty() ? nullptr : reinterpret_cast<BYTE*>(header.data()),
                                   static_cast<DWORD>(header.size()), nullptr, nullptr))
      << GetLastError();
}

// The source URLs in the cache, read with a buffer large enough for any entry.
std::vector<std::string> CacheUrls() {
  std::vector<std::string> urls;
  std::vector<char> buffer(64 * 1024);
  auto* info = reinterpret_cast<INTERNET_CACHE_ENTRY_INFOA*>(buffer.data());
  DWORD size = static_cast<DWORD>(buffer.size());
  HANDLE search = FindFirstUrlCacheEntryA(nullptr, info, &size);
  if (search == nullptr) return urls;
  do {
    urls.push_back(info->lpszSourceUrlName);
    size = static_cast<DWORD>(buffer.size());
  } while (FindNextUrlCacheEntryA(search, info, &size));
  FindCloseUrlCache(search);
  return urls;
}

void EmptyTheCache() {
  for (const std::string& url : CacheUrls()) DeleteUrlCacheEntryA(url.c_str());
}

CacheClearing::Outcome ClearWithTheSystemsCache() {
  Win32UrlCache cache;
  CacheClearing clearing(cache);
  while (clearing.Step()) {
  }
  return clearing.Result();
}

class UrlCacheClearing : public ::testing::Test {
 protected:
  void SetUp() override { EmptyTheCache(); }
  void TearDown() override { EmptyTheCache(); }
};

TEST_F(UrlCacheClearing, AnEmptyCacheIsCleared) {
  ASSERT_TRUE(CacheUrls().empty());
  EXPECT_EQ(ClearWithTheSystemsCache(), CacheClearing::Outcome::kCleared);
}

TEST_F(UrlCacheClearing, EveryEntryGoes) {
  for (const char* url : {"http://cache.test/one", "http://cache.test/two", "http://cache.test/three"}) {
    MakeCacheEntry(url);
  }
  ASSERT_EQ(CacheUrls().size(), 3u);
  EXPECT_EQ(ClearWithTheSystemsCache(), CacheClearing::Outcome::kCleared);
  EXPECT_TRUE(CacheUrls().empty());
}

TEST_F(UrlCacheClearing, AnEntryLargerThanTheBufferEndsTheClearingWithTheRestInPlace) {
  MakeCacheEntry("http://cache.test/small");
  MakeCacheEntry("http://cache.test/large", std::string(3000, 'h') + "\r\n");
  EXPECT_EQ(ClearWithTheSystemsCache(), CacheClearing::Outcome::kNotAllRemoved);
  const auto left = CacheUrls();
  EXPECT_NE(std::find(left.begin(), left.end(), "http://cache.test/large"), left.end());
}

TEST_F(UrlCacheClearing, TheGroupSearchOfThisSystemNamesNoErrorAndFindsNothing) {
  Win32UrlCache cache;
  const auto first = cache.FindFirstGroup();
  if (first.search) GTEST_SKIP() << "this system has cache groups";
  EXPECT_EQ(first.found.last_error, 0u);  // Wine's group calls are not implemented: no error named
}

// The steps run from the real message loop: what waits in it runs between them.
TEST(RunInStepsOnTheMessageLoop, PostedWorkRunsBetweenSteps) {
  Win32EventLoop loop;
  int steps = 0;
  int steps_when_posted_ran = -1;
  const bool over = RunInSteps(loop, [&] {
    if (++steps == 50) loop.Post([&] { steps_when_posted_ran = steps; });
    Sleep(1);  // long enough that a slice holds only some of them
    return steps < 200;
  });
  EXPECT_TRUE(over);
  EXPECT_EQ(steps, 200);
  EXPECT_GE(steps_when_posted_ran, 50);
  EXPECT_LT(steps_when_posted_ran, 200);  // not held back until the work was over
}

}  // namespace
}  // namespace kx
