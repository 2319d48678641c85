// The settings file through the system's own private-profile functions.
#include <windows.h>

#include <string>
#include <system_error>

#include "settings/mode_settings.h"
#include "settings/mode_text.h"

namespace zantu {
namespace {

namespace fs = std::filesystem;

// The paths are taken apart and converted by the system, not by the C++
// library: its filesystem and locale code alone would more than double the
// size of the program.
std::wstring FullPath(const fs::path& file) {
  const std::wstring& wide = file.native();
  const DWORD size = GetFullPathNameW(wide.c_str(), 0, nullptr, nullptr);
  if (size == 0) return wide;
  std::wstring full(size, L'\0');
  const DWORD n = GetFullPathNameW(wide.c_str(), size, full.data(), nullptr);
  full.resize(n < size ? n : 0);
  return full.empty() ? wide : full;
}

std::string Narrow(const std::wstring& wide, UINT code_page) {
  if (wide.empty()) return {};
  const int size = WideCharToMultiByte(code_page, 0, wide.data(), static_cast<int>(wide.size()),
                                       nullptr, 0, nullptr, nullptr);
  std::string narrow(static_cast<std::size_t>(size > 0 ? size : 0), '\0');
  WideCharToMultiByte(code_page, 0, wide.data(), static_cast<int>(wide.size()), narrow.data(), size,
                      nullptr, nullptr);
  return narrow;
}

// The private-profile functions take the path in the ANSI code page.
std::string AnsiPath(const fs::path& file) {
  return Narrow(FullPath(file), CP_ACP);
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
  return fs::path(wide).parent_path() / kSettingsFileNameWide;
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
    throw SettingsWriteError(WriteFailureMessage(Narrow(FullPath(ini_file), CP_UTF8)));
  }
}

}  // namespace zantu
