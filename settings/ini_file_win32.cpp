// The settings file through the system's own private-profile functions, which
// take its name in the ANSI code page. Nothing here uses std::filesystem,
// whose path class alone would bring in the C++ library's locale machinery,
// more than the rest of the program.
#include <windows.h>

#include <string>

#include "ini_text.h"
#include "mode_settings.h"
#include "mode_text.h"
#include "win32_text.h"

namespace zantu {

std::string SettingsFileFullPath() {
  std::string exe(MAX_PATH, '\0');
  for (;;) {
    const DWORD n = GetModuleFileNameA(nullptr, exe.data(), static_cast<DWORD>(exe.size()));
    if (n < exe.size()) {
      exe.resize(n);
      break;
    }
    exe.resize(exe.size() * 2);
  }
  // Cut in UTF-16: in code page 932 a "\" byte can be half of a character.
  std::wstring wide = Widen(exe, CP_ACP);
  wide.erase(wide.find_last_of(L"\\/") + 1);
  return Narrow(wide + kSettingsFileNameWide, CP_ACP);
}

int ReadProcMode(const std::string& ini_path) {
  char value[kIniValueBuffer];
  const DWORD n = GetPrivateProfileStringA(kSettingsSection, kProcModeKey, "", value, sizeof value,
                                           ini_path.c_str());
  return ProcModeFromText(std::string_view(value, n));
}

void WriteProcMode(const std::string& ini_path, int mode) {
  if (WritePrivateProfileStringA(kSettingsSection, kProcModeKey, ProcModeText(mode).c_str(),
                                 ini_path.c_str())) {
    return;
  }
  std::wstring full = Widen(ini_path, CP_ACP);
  const DWORD size = GetFullPathNameW(full.c_str(), 0, nullptr, nullptr);
  if (size > 0) {
    std::wstring buffer(size, L'\0');
    const DWORD n = GetFullPathNameW(full.c_str(), size, buffer.data(), nullptr);
    if (n > 0 && n < size) full.assign(buffer, 0, n);
  }
  throw SettingsWriteError(WriteFailureMessage(Narrow(full, CP_UTF8)));
}

}  // namespace zantu
