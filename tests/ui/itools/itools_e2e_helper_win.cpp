// The end-to-end test's hands inside Wine: the prefix's URL cache, filled and counted with the
// system's own cache calls, and the program's message boxes, read and answered with OK.
//   itools_e2e_helper cache-add URL...   an entry for each URL
//   itools_e2e_helper cache-count        prints the number of entries
//   itools_e2e_helper answer-box TITLE SECONDS
//                                        waits for a message box with that title, prints its
//                                        message and presses OK; exit code 1 when none came

#include <windows.h>
#include <wininet.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "support/win32_driver.h"

namespace {

int AddEntries(int count, char** urls) {
  for (int i = 0; i < count; ++i) {
    char file[MAX_PATH] = {};
    if (!CreateUrlCacheEntryA(urls[i], 0, "html", file, 0)) return 1;
    HANDLE handle = CreateFileA(file, GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (handle == INVALID_HANDLE_VALUE) return 1;
    DWORD written = 0;
    WriteFile(handle, "<html></html>", 13, &written, nullptr);
    CloseHandle(handle);
    const FILETIME never{};
    if (!CommitUrlCacheEntryA(urls[i], file, never, never, NORMAL_CACHE_ENTRY, nullptr, 0, nullptr, nullptr)) return 1;
  }
  return 0;
}

int CountEntries() {
  std::vector<char> buffer(64 * 1024);
  auto* info = reinterpret_cast<INTERNET_CACHE_ENTRY_INFOA*>(buffer.data());
  DWORD size = static_cast<DWORD>(buffer.size());
  int count = 0;
  HANDLE search = FindFirstUrlCacheEntryA(nullptr, info, &size);
  if (search != nullptr) {
    do {
      ++count;
      size = static_cast<DWORD>(buffer.size());
    } while (FindNextUrlCacheEntryA(search, info, &size));
    FindCloseUrlCache(search);
  }
  std::printf("%d\n", count);
  return 0;
}

int AnswerBox(const char* title, int seconds) {
  const DWORD deadline = GetTickCount() + static_cast<DWORD>(seconds) * 1000;
  do {
    HWND box = FindWindowA("#32770", title);
    if (box != nullptr && IsWindowVisible(box)) {
      std::string message;
      for (const std::string& text : kx::test::StaticTexts(box)) message += text;
      std::printf("%s\n", message.c_str());
      kx::test::PressDialogButton(box, IDOK);
      // Gone once answered, so that the next box asked for is a new one.
      while (IsWindow(box) && GetTickCount() < deadline) Sleep(20);
      return 0;
    }
    Sleep(50);
  } while (GetTickCount() < deadline);
  return 1;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc >= 2 && std::strcmp(argv[1], "cache-add") == 0) return AddEntries(argc - 2, argv + 2);
  if (argc == 2 && std::strcmp(argv[1], "cache-count") == 0) return CountEntries();
  if (argc == 4 && std::strcmp(argv[1], "answer-box") == 0) return AnswerBox(argv[2], std::atoi(argv[3]));
  std::fprintf(stderr, "usage: itools_e2e_helper cache-add URL... | cache-count | answer-box TITLE SECONDS\n");
  return 2;
}
