/*
 * Reads and writes CF_TEXT on the clipboard through a hidden message-only STATIC window, which
 * Win32Clipboard creates once and keeps for its whole lifetime. Each call opens the clipboard
 * through OpenedClipboard, which retries briefly and closes it on every return path. WriteText
 * first copies the text into movable global memory and then hands that block to the clipboard.
 * GlobalMemoryCloser frees the block on every early return, and it stops owning the block only
 * once the system has accepted it.
 */
#include <windows.h>

#include <cstring>

#include "platform/win32/desktop_win.h"

namespace kx {
namespace {

// Frees the block when it goes out of scope, unless `memory` was set to null after the system took
// ownership.
struct GlobalMemoryCloser {
  HGLOBAL memory;
  ~GlobalMemoryCloser() {
    if (memory != nullptr) GlobalFree(memory);
  }
};

// Open while it lives. Another program may hold the clipboard for a moment: a few short tries.
class OpenedClipboard {
 public:
  // Four tries in all, with a 15 ms sleep before each retry, so a busy clipboard costs at most
  // about 45 ms before giving up.
  explicit OpenedClipboard(HWND owner) {
    for (int attempt = 0; attempt < 4 && !open_; ++attempt) {
      if (attempt > 0) Sleep(15);
      open_ = OpenClipboard(owner) != FALSE;
    }
  }
  ~OpenedClipboard() {
    if (open_) CloseClipboard();
  }
  OpenedClipboard(const OpenedClipboard&) = delete;
  OpenedClipboard& operator=(const OpenedClipboard&) = delete;
  // False when every try failed; the clipboard must not be touched then.
  explicit operator bool() const { return open_; }

 private:
  bool open_ = false;
};

}  // namespace

struct Win32Clipboard::Window {
  HWND hwnd = nullptr;
  Window() {
    // An HWND_MESSAGE parent makes the window message-only, so it is never shown. If creation
    // fails, hwnd stays null: WriteText refuses in that case, and ReadText tries to open the
    // clipboard with no owner.
    hwnd = CreateWindowExA(0, "STATIC", "KestrixClipboard", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr,
                           GetModuleHandleA(nullptr), nullptr);
  }
  ~Window() {
    if (hwnd != nullptr) DestroyWindow(hwnd);
  }
};

Win32Clipboard::Win32Clipboard() : window_(std::make_unique<Window>()) {}
Win32Clipboard::~Win32Clipboard() = default;

std::optional<std::string> Win32Clipboard::ReadText() {
  // Asked before opening, so a clipboard without text is answered without holding it.
  if (!IsClipboardFormatAvailable(CF_TEXT)) return std::nullopt;
  OpenedClipboard clipboard(window_->hwnd);
  if (!clipboard) return std::nullopt;
  HANDLE data = GetClipboardData(CF_TEXT);
  if (data == nullptr) return std::nullopt;
  const auto* bytes = static_cast<const char*>(GlobalLock(data));
  if (bytes == nullptr) return std::nullopt;
  // The text ends at its NUL, and never past the memory block.
  const std::size_t size = GlobalSize(data);
  std::string text(bytes, strnlen(bytes, size));
  // Only unlocked: the handle belongs to the clipboard and is never freed here.
  GlobalUnlock(data);
  return text;
}

bool Win32Clipboard::WriteText(const std::string& text) {
  if (window_->hwnd == nullptr) return false;
  // One byte more for the closing NUL: "abc" takes 4 bytes.
  GlobalMemoryCloser memory{GlobalAlloc(GMEM_MOVEABLE, text.size() + 1)};
  if (memory.memory == nullptr) return false;
  auto* bytes = static_cast<char*>(GlobalLock(memory.memory));
  if (bytes == nullptr) return false;
  std::memcpy(bytes, text.c_str(), text.size() + 1);
  GlobalUnlock(memory.memory);
  OpenedClipboard clipboard(window_->hwnd);
  // EmptyClipboard makes the opening window the owner. On failure the closer frees the block.
  if (!clipboard || !EmptyClipboard()) return false;
  if (SetClipboardData(CF_TEXT, memory.memory) == nullptr) return false;
  memory.memory = nullptr;  // the system's now
  return true;
}

}  // namespace kx
