// Prints the text on the clipboard of this Wine prefix's session, so that a test outside the
// program can read what the program copied there. Exit code 1 when the clipboard holds no text.

#include <windows.h>

#include <fcntl.h>
#include <io.h>

#include <cstdio>
#include <cstring>

int main() {
  _setmode(_fileno(stdout), _O_BINARY);  // the text's own CR LF, as it is
  for (int attempt = 0; attempt < 20; ++attempt) {
    if (OpenClipboard(nullptr)) break;
    Sleep(50);
    if (attempt == 19) return 2;
  }
  int rc = 1;
  if (HANDLE data = GetClipboardData(CF_TEXT)) {
    if (const auto* text = static_cast<const char*>(GlobalLock(data))) {
      std::fwrite(text, 1, strnlen(text, GlobalSize(data)), stdout);
      GlobalUnlock(data);
      rc = 0;
    }
  }
  CloseClipboard();
  return rc;
}
