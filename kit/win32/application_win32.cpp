// The application object: the message loop and the report of errors.
#include <algorithm>
#include <string>

#include "forms_win32.h"
#include "win32_text.h"

namespace zantu::kit {
namespace {

// Until it is given one, the application goes by its executable's name, in
// UTF-8 as every title is kept.
std::string ModuleBaseName() {
  wchar_t path[MAX_PATH] = {};
  const DWORD length = GetModuleFileNameW(nullptr, path, MAX_PATH);
  std::wstring name(path, length);
  name.erase(0, name.find_last_of(L"\\/") + 1);
  name.erase(std::min(name.size(), name.find_last_of(L'.')));
  return Narrow(name, CP_UTF8);
}

}  // namespace

Application::Application(int&, char**) : impl_(std::make_unique<Impl>()) {
  impl_->title = ModuleBaseName();
  instance_ = this;
}

Application::~Application() {
  if (instance_ == this) instance_ = nullptr;
}

void Application::SetTitle(std::string_view title_utf8) {
  impl_->title = title_utf8;
}

int Application::Run(Form& main_form) {
  const HWND hwnd = main_form.impl().hwnd;
  impl_->main_window = hwnd;
  ShowWindow(hwnd, SW_SHOWNORMAL);
  UpdateWindow(hwnd);
  main_form.FocusFirstControl();

  // A wide loop: an ANSI one would hand a double-byte character typed through
  // an input method to the edit box as two separate WM_CHAR messages.
  MSG message{};
  BOOL got;
  while ((got = GetMessageW(&message, nullptr, 0, 0)) > 0) {
    // Tab and Shift+Tab step between the controls, as in a dialog.
    if (IsDialogMessageW(hwnd, &message)) continue;
    TranslateMessage(&message);
    DispatchMessageW(&message);
  }
  if (main_form.impl().hwnd) DestroyWindow(main_form.impl().hwnd);
  impl_->main_window = nullptr;
  main_form.Destroy();
  return got < 0 ? 1 : static_cast<int>(message.wParam);
}

void Application::Terminate() {
  PostQuitMessage(0);
}

void Application::ShowException(const std::exception& error) {
  // Our messages are UTF-8; the wide message box shows them as they are,
  // whatever the ANSI code page.
  const std::wstring text = Widen(error.what(), CP_UTF8);
  const std::wstring caption = Widen(impl_->title, CP_UTF8);
  MessageBoxW(impl_->main_window, text.c_str(), caption.c_str(), MB_OK | MB_ICONERROR);
}

}  // namespace zantu::kit
