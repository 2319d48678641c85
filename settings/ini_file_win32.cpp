// The settings file through the system's own private-profile functions.
#include <windows.h>

#include <string>
#include <system_error>

#include "settings/mode_settings.h"
#include "settings/mode_text.h"

namespace zantu {
namespace {

namespace fs = std::filesystem;

// The private-profile functions take the path in the ANSI code page.
std::string AnsiPath(const fs::path& file) {
  std::error_code error;
  fs::path full = fs::absolute(file, error);
  if (error) full = file;
  const std::wstring& wide = full.native();
  if (wide.empty()) return {};
  const int size = WideCharToMultiByte(CP_ACP, 0, wide.data(), static_cast<int>(wide.size()),
                                       nullptr, 0, nullptr, nullptr);
  std::string ansi(static_cast<std::size_t>(size > 0 ? size : 0), '\0');
  WideCharToMultiByte(CP_ACP, 0, wide.data(), static_cast<int>(wide.size()), ansi.data(), size,
                      nullptr, nullptr);
  return ansi;
}

}  // namespace

fs::path SettingsFilePath() {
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
  std::wstring wide(exe.size(), L'\0');
  const int size = MultiByteToWideChar(CP_ACP, 0, exe.data(), static_cast<int>(exe.size()),
                                       wide.data(), static_cast<int>(wide.size()));
  wide.resize(static_cast<std::size_t>(size > 0 ? size : 0));
  return fs::path(wide).parent_path() / kSettingsFileName;
}

int ReadProcMode(const fs::path& ini_file) {
  char value[2048];
  const DWORD n = GetPrivateProfileStringA(kSettingsSection, kProcModeKey, "", value, sizeof value,
                                           AnsiPath(ini_file).c_str());
  return ProcModeFromText(std::string_view(value, n));
}

void WriteProcMode(const fs::path& ini_file, int mode) {
  if (!WritePrivateProfileStringA(kSettingsSection, kProcModeKey, ProcModeText(mode).c_str(),
                                  AnsiPath(ini_file).c_str())) {
    throw SettingsWriteError(WriteFailureMessage(ini_file));
  }
}

}  // namespace zantu
