#include <windows.h>
// After windows.h, which it builds on.
#include <commdlg.h>

#include <vector>

#include "platform/win32/desktop_win.h"
#include "platform/win32/system_library_win.h"

namespace kx {
namespace {

// The dialog disables only its owner. The program's other windows take no input meanwhile either,
// as under a modal form: the launcher closed from under the dialog would unload the window that
// asked.
class OtherWindowsDisabled {
 public:
  explicit OtherWindowsDisabled(HWND owner) : owner_(owner) {
    EnumThreadWindows(GetCurrentThreadId(), &OtherWindowsDisabled::Visit, reinterpret_cast<LPARAM>(this));
  }
  ~OtherWindowsDisabled() {
    for (HWND hwnd : disabled_) {
      if (IsWindow(hwnd)) EnableWindow(hwnd, TRUE);
    }
  }
  OtherWindowsDisabled(const OtherWindowsDisabled&) = delete;
  OtherWindowsDisabled& operator=(const OtherWindowsDisabled&) = delete;

 private:
  static BOOL CALLBACK Visit(HWND hwnd, LPARAM self_pointer) {
    auto* self = reinterpret_cast<OtherWindowsDisabled*>(self_pointer);
    if (hwnd != self->owner_ && IsWindowVisible(hwnd) && IsWindowEnabled(hwnd)) {
      EnableWindow(hwnd, FALSE);
      self->disabled_.push_back(hwnd);
    }
    return TRUE;
  }
  HWND owner_;
  std::vector<HWND> disabled_;
};

}  // namespace

std::optional<SaveChoice> Win32FileDialogs::AskSavePath(const SaveRequest& request) {
  // The type list: label and pattern pairs, each ended by a NUL, the whole by one more.
  std::string filter;
  for (const FileType& type : request.types) {
    filter += type.label;
    filter += '\0';
    filter += type.pattern;
    filter += '\0';
  }
  filter += '\0';
  std::vector<char> path(MAX_PATH * 4, '\0');
  request.file_name.copy(path.data(), path.size() - 1);

  OPENFILENAMEA ofn{};
  ofn.lStructSize = sizeof ofn;
  ofn.hwndOwner = GetActiveWindow();
  ofn.lpstrFilter = request.types.empty() ? nullptr : filter.c_str();
  ofn.nFilterIndex = 1;
  ofn.lpstrFile = path.data();
  ofn.nMaxFile = static_cast<DWORD>(path.size());
  ofn.lpstrTitle = request.title.empty() ? nullptr : request.title.c_str();
  ofn.lpstrDefExt = request.types.empty() ? nullptr : request.types.front().extension.c_str();
  ofn.Flags = OFN_EXPLORER | OFN_OVERWRITEPROMPT | OFN_PATHMUSTEXIST | OFN_HIDEREADONLY | OFN_NOCHANGEDIR;
  const auto get_save_file_name =
      win32::SystemFunction<decltype(GetSaveFileNameA)>("comdlg32.dll", "GetSaveFileNameA");
  if (get_save_file_name == nullptr) return std::nullopt;
  bool saved = false;
  {
    OtherWindowsDisabled others(ofn.hwndOwner);
    saved = get_save_file_name(&ofn) != FALSE;
  }
  if (!saved) return std::nullopt;

  SaveChoice choice;
  choice.path = path.data();
  choice.type = ofn.nFilterIndex >= 1 && ofn.nFilterIndex <= request.types.size() ? ofn.nFilterIndex - 1 : 0;
  // The system gives a name typed without an extension the one of the chosen type (or of the first
  // type, on older systems); should it give none, the chosen type's is added here.
  if (ofn.nFileExtension == 0 || ofn.nFileExtension >= choice.path.size()) {
    if (!request.types.empty()) {
      if (choice.path.empty() || choice.path.back() != '.') choice.path += '.';
      choice.path += request.types[choice.type].extension;
    }
  }
  return choice;
}

}  // namespace kx
