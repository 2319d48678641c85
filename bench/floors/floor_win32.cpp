// The least a Win32 program can do to show a window like ours: a borderless
// 260 x 170 popup, centred, painted in the colour the watcher looks for.
#include <windows.h>

namespace {

// COLORREF keeps red in its lowest byte, so this is 0x3c6f2a as a number; a plain 0x2a6f3c would
// swap red and blue.
constexpr COLORREF kFace = RGB(0x2a, 0x6f, 0x3c);

LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
  switch (message) {
    case WM_PAINT: {
      PAINTSTRUCT paint;
      // BeginPaint also validates the update region; without it Windows would keep sending
      // WM_PAINT.
      HDC dc = BeginPaint(window, &paint);
      HBRUSH brush = CreateSolidBrush(kFace);
      RECT face;
      GetClientRect(window, &face);
      FillRect(dc, &face, brush);
      DeleteObject(brush);
      EndPaint(window, &paint);
      return 0;
    }
    case WM_DESTROY:
      PostQuitMessage(0);
      return 0;
  }
  return DefWindowProcW(window, message, wparam, lparam);
}

}  // namespace

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int show) {
  WNDCLASSW window_class = {};
  window_class.lpfnWndProc = WindowProc;
  window_class.hInstance = instance;
  window_class.hCursor = LoadCursorW(nullptr, reinterpret_cast<LPCWSTR>(IDC_ARROW));
  window_class.lpszClassName = L"floor";
  RegisterClassW(&window_class);
  const int width = 260, height = 170;
  // WS_POPUP adds no frame, so the client area is the full 260 x 170; a 1920 x 1080 screen puts it
  // at (830, 455).
  HWND window =
      CreateWindowExW(0, L"floor", L"floor", WS_POPUP, (GetSystemMetrics(SM_CXSCREEN) - width) / 2,
                      (GetSystemMetrics(SM_CYSCREEN) - height) / 2, width, height, nullptr, nullptr,
                      instance, nullptr);
  ShowWindow(window, show);
  // Sends WM_PAINT straight to WindowProc, so the first fill needn't wait for the loop.
  UpdateWindow(window);
  MSG message;
  // Ends on WM_QUIT (0) and on an error (-1).
  while (GetMessageW(&message, nullptr, 0, 0) > 0) {
    TranslateMessage(&message);
    DispatchMessageW(&message);
  }
  return 0;
}
