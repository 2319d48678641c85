// The settings functions for a std::filesystem::path, on Windows: the path's
// own UTF-16 text, turned into the ANSI code page the system functions take.
#include <filesystem>

#include "calc/win32_text.h"
#include "settings/mode_settings.h"

namespace zantu {

std::filesystem::path SettingsFilePath() {
  return Widen(SettingsFileName(), CP_ACP);
}

int ReadProcMode(const std::filesystem::path& ini_file) {
  return ReadProcModeAt(Narrow(ini_file.native(), CP_ACP));
}

void WriteProcMode(const std::filesystem::path& ini_file, int mode) {
  WriteProcModeAt(Narrow(ini_file.native(), CP_ACP), mode);
}

}  // namespace zantu
