// The calculation mode kept between runs in "zantu.ini" beside the executable.
// A file is named as the system names files: in UTF-8 on Linux, in the ANSI
// code page on Windows, whose program so needs no std::filesystem.
#pragma once

#include <stdexcept>
#include <string>

namespace zantu {

inline constexpr int kDefaultProcMode = 2;

// A write of the settings file failed; what() is the message the user sees.
class SettingsWriteError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The full path of "zantu.ini" in the folder that holds the running executable.
std::string SettingsFileFullPath();

// The stored mode, or 2 when there is no file, section or key, or the value
// is not an integer. Any integer is taken as it is.
int ReadProcMode(const std::string& ini_path);

// Stores the mode; throws SettingsWriteError when the file cannot be written.
void WriteProcMode(const std::string& ini_path, int mode);

}  // namespace zantu
