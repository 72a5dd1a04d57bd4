// The mail end-to-end test's eyes inside Wine: what a window shows in its text fields and its
// check-box list, read with the messages any other program could send it.
//   mail_e2e_helper fields CAPTION   the texts of the window's visible edit fields, one a line
//   mail_e2e_helper checks CAPTION   the rows of its visible list, "1" for a ticked box and "0"
//                                    for an empty one, on one line; nothing when no list shows
// Exit code 1 when no window has that caption.

#include <windows.h>
// The common controls need the types of windows.h.
#include <commctrl.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace {

std::vector<HWND> VisibleChildren(HWND window, const char* window_class) {
  struct Search {
    const char* window_class;
    std::vector<HWND> found;
  } search{window_class, {}};
  EnumChildWindows(
      window,
      [](HWND child, LPARAM data) -> BOOL {
        auto& s = *reinterpret_cast<Search*>(data);
        char name[64] = {};
        GetClassNameA(child, name, sizeof name);
        if (lstrcmpiA(name, s.window_class) == 0 && IsWindowVisible(child)) s.found.push_back(child);
        return TRUE;
      },
      reinterpret_cast<LPARAM>(&search));
  return search.found;
}

void PrintFields(HWND window) {
  for (HWND field : VisibleChildren(window, "Edit")) {
    char text[512] = {};
    SendMessageA(field, WM_GETTEXT, sizeof text, reinterpret_cast<LPARAM>(text));
    std::printf("%s\n", text);
  }
}

void PrintChecks(HWND window) {
  const auto lists = VisibleChildren(window, WC_LISTVIEWA);
  if (lists.empty()) return;
  const auto rows = static_cast<int>(SendMessageA(lists[0], LVM_GETITEMCOUNT, 0, 0));
  std::string marks;
  for (int row = 0; row < rows; ++row) {
    const auto state = static_cast<UINT>(SendMessageA(lists[0], LVM_GETITEMSTATE, row, LVIS_STATEIMAGEMASK));
    marks += (state >> 12) == 2 ? '1' : '0';  // state image 2 is the ticked box
  }
  std::printf("%s\n", marks.c_str());
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3 || (std::strcmp(argv[1], "fields") != 0 && std::strcmp(argv[1], "checks") != 0)) {
    std::fprintf(stderr, "usage: mail_e2e_helper fields|checks CAPTION\n");
    return 2;
  }
  HWND window = FindWindowA(nullptr, argv[2]);
  if (window == nullptr) return 1;
  if (std::strcmp(argv[1], "fields") == 0) {
    PrintFields(window);
  } else {
    PrintChecks(window);
  }
  return 0;
}
