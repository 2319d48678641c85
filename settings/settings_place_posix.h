// Where the Linux program keeps its settings file. A copy the user unpacked
// or built keeps it beside itself; a program installed in a system folder,
// which the user may not write, keeps one per user in the user's
// configuration folder instead.
#pragma once

#include <optional>
#include <string>

namespace zantu {

// "zantu/zantu.ini" in `xdg_config_home`, or in `home`/.config when that is
// null, empty or not an absolute path, as the XDG rules ask; nothing when
// neither is usable.
std::optional<std::string> UserSettingsFile(const char* xdg_config_home, const char* home);

// The same for this process: XDG_CONFIG_HOME and HOME, or the home folder
// the user database names when HOME is unset or not an absolute path.
std::optional<std::string> UserSettingsFile();

// The full path of the settings file for a program in `program_folder`:
// "zantu.ini" there when the folder holds one or the user may write the
// folder, otherwise `user_file`. Without a user's file, the one beside the
// program, whose save then fails aloud.
std::string SettingsFileFor(const std::string& program_folder,
                            const std::optional<std::string>& user_file);

}  // namespace zantu
