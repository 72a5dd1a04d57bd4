// window-texts CAPTION: prints the class and text of every child window of the visible top-level
// window with that exact caption, one "class<TAB>text" line each, in child order. A window that does
// not answer within half a second (its thread is stuck) ends it with exit code 3; no such window,
// with 2. End-to-end tests read a program's boxes with it while the program runs.

#include <windows.h>

#include <cstdio>
#include <string>

namespace {

constexpr UINT kAnswerWithinMs = 500;

struct Search {
  const char* caption;
  HWND found = nullptr;
};

BOOL CALLBACK FindTopLevel(HWND hwnd, LPARAM lp) {
  auto* search = reinterpret_cast<Search*>(lp);
  char text[512] = {};
  GetWindowTextA(hwnd, text, sizeof text);
  if (IsWindowVisible(hwnd) && std::string(text) == search->caption) {
    search->found = hwnd;
    return FALSE;
  }
  return TRUE;
}

bool stuck = false;

BOOL CALLBACK PrintChild(HWND hwnd, LPARAM) {
  char window_class[128] = {};
  GetClassNameA(hwnd, window_class, sizeof window_class);
  DWORD_PTR length = 0;
  if (!SendMessageTimeoutA(hwnd, WM_GETTEXTLENGTH, 0, 0, SMTO_ABORTIFHUNG, kAnswerWithinMs, &length)) {
    stuck = true;
    return FALSE;
  }
  std::string text(length + 1, '\0');
  DWORD_PTR copied = 0;
  if (!SendMessageTimeoutA(hwnd, WM_GETTEXT, length + 1, reinterpret_cast<LPARAM>(text.data()), SMTO_ABORTIFHUNG,
                           kAnswerWithinMs, &copied)) {
    stuck = true;
    return FALSE;
  }
  text.resize(copied);
  // Line ends inside a text would split the record: shown as "\n".
  std::string shown;
  for (const char c : text) {
    if (c == '\r') continue;
    shown += c == '\n' ? std::string("\\n") : std::string(1, c);
  }
  std::printf("%s\t%s\n", window_class, shown.c_str());
  return TRUE;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: window-texts CAPTION\n");
    return 1;
  }
  Search search{argv[1]};
  EnumWindows(FindTopLevel, reinterpret_cast<LPARAM>(&search));
  if (search.found == nullptr) return 2;
  EnumChildWindows(search.found, PrintChild, 0);
  return stuck ? 3 : 0;
}
