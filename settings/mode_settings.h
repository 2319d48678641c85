// The calculation mode kept between runs in a "zantu.ini": beside the
// executable, or for a Linux program installed where the user may not write,
// in the user's configuration folder; in a web page, an entry of the page's
// local storage named as the file beside the page would be. A file is named
// in UTF-8 on every system: on Windows that holds any folder's name, which
// the ANSI code page need not.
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

// The full path of "zantu.ini" in the folder that holds the running
// executable; on Linux, for a program installed where the user may not
// write, the user's own one instead (see settings_place_posix.h); in a page,
// the name of its storage entry.
std::string SettingsFileFullPath();

// The stored mode, or kDefaultProcMode when there is no file, section or
// key, or the value is not an integer. Any integer is taken as it is.
int ReadProcMode(const std::string& ini_path);

// Stores the mode; throws SettingsWriteError when the file cannot be written.
void WriteProcMode(const std::string& ini_path, int mode);

}  // namespace zantu
