// Waits (up to 15 s) for a message box titled "zantu", writes its text to
// standard output as Windows holds it, in UTF-16LE, and presses its OK button.
// Run under Wine beside the program by tests/e2e/wine.sh; fails when no box
// shows.
#include <fcntl.h>
#include <io.h>
#include <stdio.h>
#include <windows.h>

static wchar_t text[4096];

// The box's text is its one Static control with text; the icon is another,
// without.
static BOOL CALLBACK FindBoxText(HWND child, LPARAM found) {
  wchar_t window_class[16];
  GetClassNameW(child, window_class, 16);
  if (lstrcmpiW(window_class, L"Static") != 0) return TRUE;
  if (GetWindowTextW(child, text, 4096) == 0) return TRUE;
  *(BOOL*)found = TRUE;
  return FALSE;
}

int wmain(void) {
  for (int tries = 0; tries < 300; ++tries) {
    const HWND box = FindWindowW(L"#32770", L"zantu");
    BOOL found = FALSE;
    if (box && (EnumChildWindows(box, FindBoxText, (LPARAM)&found), found)) {
      _setmode(_fileno(stdout), _O_BINARY);
      fwrite(text, sizeof(wchar_t), wcslen(text), stdout);
      fflush(stdout);
      PostMessageW(box, WM_COMMAND, IDOK, 0);
      return 0;
    }
    Sleep(50);
  }
  fputs("no message box titled zantu within 15 s\n", stderr);
  return 1;
}
