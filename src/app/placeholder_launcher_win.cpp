/*
 * Shows a borderless window of the launcher's size, painted with a banded blue gradient, the
 * caption and the provider server line, and runs its own message loop until a quit message
 * arrives. The LauncherState built in RunPlaceholderLauncher travels through CreateWindowExA's
 * creation parameter, is stored in the window's user data on WM_NCCREATE, and is read back by
 * WindowProc for every later message. Escape posts WM_CLOSE, a left click drags the window, and on
 * destruction EndIfLastWindow decides whether the loop ends.
 */
#include <windows.h>

#include <algorithm>

#include "app/placeholder_launcher.h"

namespace kx {
namespace {

constexpr int kWidth = 481;
constexpr int kHeight = 121;
constexpr char kClassName[] = "KestrixLauncher";

// It lives on RunPlaceholderLauncher's stack for the whole message loop, so the values and files
// it points to must outlive that call.
struct LauncherState {
  const StartupValues* values;
  Files* files;
  std::string caption;
};

void Paint(HWND hwnd, const LauncherState& state) {
  PAINTSTRUCT ps;
  HDC dc = BeginPaint(hwnd, &ps);
  RECT client;
  GetClientRect(hwnd, &client);
  // A vertical gradient in the program's blue, drawn as bands.
  for (int y = 0; y < client.bottom; y += 4) {
    // The shade falls from 140 at the top to about 80 at the bottom. For a 121-pixel client, y =
    // 120 gives 140 - 7200/121 = 81. The top band is RGB(20, 96, 200). The max keeps a zero-height
    // client from dividing by zero.
    const int shade = 140 - y * 60 / std::max<LONG>(1, client.bottom);
    // Each 4-pixel band gets its own brush, which is deleted as soon as the band is filled.
    HBRUSH band = CreateSolidBrush(RGB(20, 50 + shade / 3, shade + 60));
    RECT r{0, y, client.right, y + 4};
    FillRect(dc, &r, band);
    DeleteObject(band);
  }
  SetBkMode(dc, TRANSPARENT);
  SetTextColor(dc, RGB(255, 255, 255));
  HFONT title = CreateFontA(-22, 0, 0, 0, FW_BOLD, 0, 0, 0, ANSI_CHARSET, 0, 0, CLEARTYPE_QUALITY, 0, "Tahoma");
  HFONT body = CreateFontA(-12, 0, 0, 0, FW_NORMAL, 0, 0, 0, ANSI_CHARSET, 0, 0, CLEARTYPE_QUALITY, 0, "Tahoma");
  // The original font is kept so it can be selected back before both created fonts are deleted.
  HGDIOBJ old = SelectObject(dc, title);
  RECT text_rect{20, 22, client.right - 20, 56};
  DrawTextA(dc, state.caption.c_str(), -1, &text_rect, DT_LEFT | DT_SINGLELINE | DT_END_ELLIPSIS);
  SelectObject(dc, body);
  const std::string line = "Provider server: " + state.values->isp_server + "    (Esc closes)";
  RECT line_rect{20, 66, client.right - 20, 96};
  DrawTextA(dc, line.c_str(), -1, &line_rect, DT_LEFT | DT_SINGLELINE | DT_END_ELLIPSIS);
  SelectObject(dc, old);
  DeleteObject(title);
  DeleteObject(body);
  EndPaint(hwnd, &ps);
}

LRESULT CALLBACK WindowProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
  // The pointer is null for messages that arrive before WM_NCCREATE stores it, so every use below
  // checks it first.
  auto* state = reinterpret_cast<LauncherState*>(GetWindowLongPtrA(hwnd, GWLP_USERDATA));
  switch (msg) {
    case WM_NCCREATE: {
      auto* create = reinterpret_cast<CREATESTRUCTA*>(lp);
      SetWindowLongPtrA(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(create->lpCreateParams));
      // The break lets DefWindowProcA handle WM_NCCREATE too; returning 0 here would abort the
      // window's creation.
      break;
    }
    case WM_PAINT:
      if (state) {
        Paint(hwnd, *state);
        return 0;
      }
      break;
    case WM_KEYDOWN:
      if (wp == VK_ESCAPE) {
        PostMessageA(hwnd, WM_CLOSE, 0, 0);
        return 0;
      }
      break;
    case WM_LBUTTONDOWN:
      // Drag by the background, as the borderless launcher does.
      ReleaseCapture();
      // Pretending the click hit a caption lets the system move the window while the button is
      // held.
      SendMessageA(hwnd, WM_NCLBUTTONDOWN, HTCAPTION, 0);
      return 0;
    case WM_DESTROY:
      // The loop below ends only when EndIfLastWindow returns true.
      if (state && EndIfLastWindow(1, *state->files, state->values->ini_path)) PostQuitMessage(0);
      return 0;
    default:
      break;
  }
  return DefWindowProcA(hwnd, msg, wp, lp);
}

}  // namespace

int RunPlaceholderLauncher(const StartupValues& values, Files& files) {
  HINSTANCE instance = GetModuleHandleA(nullptr);
  LauncherState state{&values, &files, values.heading_prefix + " Kestrix"};
  WNDCLASSEXA wc{};
  wc.cbSize = sizeof wc;
  wc.lpfnWndProc = WindowProc;
  wc.hInstance = instance;
  wc.hIcon = LoadIconA(instance, MAKEINTRESOURCEA(1));
  wc.hCursor = LoadCursorA(nullptr, IDC_ARROW);
  wc.lpszClassName = kClassName;
  RegisterClassExA(&wc);
  const int left = (GetSystemMetrics(SM_CXSCREEN) - kWidth) / 2;
  // Only a quarter of the vertical centring offset is used. On a 768-pixel screen, (768 - 121) / 2
  // / 4 = 80.
  const int top = (GetSystemMetrics(SM_CYSCREEN) - kHeight) / 2 / 4;
  HWND hwnd = CreateWindowExA(WS_EX_APPWINDOW, kClassName, state.caption.c_str(), WS_POPUP | WS_SYSMENU | WS_MINIMIZEBOX,
                              left, top, kWidth, kHeight, nullptr, nullptr, instance, &state);
  if (hwnd == nullptr) return 1;
  ShowWindow(hwnd, SW_SHOW);
  UpdateWindow(hwnd);
  SetForegroundWindow(hwnd);
  MSG msg;
  while (GetMessageA(&msg, nullptr, 0, 0) > 0) {
    TranslateMessage(&msg);
    DispatchMessageA(&msg);
  }
  // The function returns 0 once WM_QUIT ends the loop; 1 only if the window could not be created.
  return 0;
}

}  // namespace kx
