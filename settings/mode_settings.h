// The calculation mode kept between runs in "zantu.ini" beside the executable.
#pragma once

#include <filesystem>
#include <stdexcept>
#include <string>

namespace zantu {

inline constexpr int kDefaultProcMode = 2;

// A write of the settings file failed; what() is the message the user sees.
class SettingsWriteError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// "zantu.ini" in the folder that holds the running executable.
std::filesystem::path SettingsFilePath();

// The stored mode, or 2 when there is no file, section or key, or the value
// is not an integer. Any integer is taken as it is.
int ReadProcMode(const std::filesystem::path& ini_file);

// Stores the mode; throws SettingsWriteError when the file cannot be written.
void WriteProcMode(const std::filesystem::path& ini_file, int mode);

// The same for a file named as the system names files: in UTF-8 on Linux,
// in the ANSI code page on Windows. The window uses these, so that the
// Windows program needs no std::filesystem.
std::string SettingsFileName();
int ReadProcModeAt(const std::string& ini_file);
void WriteProcModeAt(const std::string& ini_file, int mode);

}  // namespace zantu
