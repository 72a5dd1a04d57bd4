// The reference of the start-time benchmark: the least a Win32 program does to put a window of the
// launcher's size (481 x 121) on the screen. It ends by itself once the window is painted, so that
// bench/start_time.sh only has to see the window appear.

#include <windows.h>

namespace {

constexpr char kClassName[] = "KxReferenceWindow";

LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM w, LPARAM l) {
  switch (message) {
    case WM_PAINT: {
      PAINTSTRUCT paint;
      BeginPaint(window, &paint);
      FillRect(paint.hdc, &paint.rcPaint, reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1));
      EndPaint(window, &paint);
      // Seen for a moment, then gone: the benchmark has what it measures.
      SetTimer(window, 1, 500, nullptr);
      return 0;
    }
    case WM_TIMER: DestroyWindow(window); return 0;
    case WM_DESTROY: PostQuitMessage(0); return 0;
    default: return DefWindowProcA(window, message, w, l);
  }
}

}  // namespace

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int show) {
  WNDCLASSA window_class{};
  window_class.lpfnWndProc = WindowProc;
  window_class.hInstance = instance;
  window_class.hCursor = LoadCursorA(nullptr, reinterpret_cast<LPCSTR>(IDC_ARROW));
  window_class.lpszClassName = kClassName;
  if (!RegisterClassA(&window_class)) return 1;
  const int x = (GetSystemMetrics(SM_CXSCREEN) - 481) / 2;
  const int y = (GetSystemMetrics(SM_CYSCREEN) - 121) / 2;
  HWND window = CreateWindowExA(0, kClassName, "Kestrix reference window", WS_POPUP, x, y, 481, 121, nullptr, nullptr,
                                instance, nullptr);
  if (window == nullptr) return 1;
  ShowWindow(window, show);
  UpdateWindow(window);
  MSG message;
  while (GetMessageA(&message, nullptr, 0, 0) > 0) {
    TranslateMessage(&message);
    DispatchMessageA(&message);
  }
  return 0;
}
