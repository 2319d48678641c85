// The settings file through the system's own private-profile functions, in
// their UTF-16 form: the path is UTF-8 in our strings and UTF-16 on its way
// to the system, so that a folder named in any script works whatever the
// system's code page. Nothing here uses std::filesystem, whose path class
// alone would bring in the C++ library's locale machinery, more than the rest
// of the program.
#include <windows.h>

#include <string>

#include "ansi_codepage.h"
#include "ini_text.h"
#include "mode_settings.h"
#include "mode_text.h"
#include "win32_text.h"

namespace zantu {

std::string SettingsFileFullPath() {
  std::wstring exe(MAX_PATH, L'\0');
  for (;;) {
    const DWORD n = GetModuleFileNameW(nullptr, exe.data(), static_cast<DWORD>(exe.size()));
    if (n < exe.size()) {
      exe.resize(n);
      break;
    }
    exe.resize(exe.size() * 2);
  }
  exe.erase(exe.find_last_of(L"\\/") + 1);
  return Narrow(exe + kSettingsFileNameWide, CP_UTF8);
}

int ReadProcMode(const std::string& ini_path) {
  wchar_t value[kIniValueBuffer];
  const DWORD n = GetPrivateProfileStringW(Widen(kSettingsSection, CP_UTF8).c_str(),
                                           Widen(kProcModeKey, CP_UTF8).c_str(), L"", value,
                                           kIniValueBuffer, Widen(ini_path, CP_UTF8).c_str());
  // The value as a Japanese system hands it to an ANSI program: in code page
  // 932, cut to as many bytes as its buffer holds.
  std::string text = Utf16ToAnsi(std::u16string_view(reinterpret_cast<const char16_t*>(value), n));
  if (text.size() > kIniValueMax) text.resize(kIniValueMax);
  return ProcModeFromText(text);
}

void WriteProcMode(const std::string& ini_path, int mode) {
  const std::wstring path = Widen(ini_path, CP_UTF8);
  if (WritePrivateProfileStringW(Widen(kSettingsSection, CP_UTF8).c_str(),
                                 Widen(kProcModeKey, CP_UTF8).c_str(),
                                 Widen(ProcModeText(mode), CP_UTF8).c_str(), path.c_str())) {
    return;
  }
  std::wstring full = path;
  const DWORD size = GetFullPathNameW(path.c_str(), 0, nullptr, nullptr);
  if (size > 0) {
    std::wstring buffer(size, L'\0');
    const DWORD n = GetFullPathNameW(path.c_str(), size, buffer.data(), nullptr);
    if (n > 0 && n < size) full.assign(buffer, 0, n);
  }
  throw SettingsWriteError(WriteFailureMessage(Narrow(full, CP_UTF8)));
}

}  // namespace zantu
