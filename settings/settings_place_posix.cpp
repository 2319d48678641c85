#include "settings_place_posix.h"

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>

#include "mode_text.h"

namespace zantu {
namespace {

namespace fs = std::filesystem;

bool IsUsableFolderName(const char* name) {
  return name != nullptr && fs::path(name).is_absolute();
}

}  // namespace

std::optional<std::string> UserSettingsFile(const char* xdg_config_home, const char* home) {
  fs::path config;
  if (IsUsableFolderName(xdg_config_home)) {
    config = xdg_config_home;
  } else if (IsUsableFolderName(home)) {
    config = fs::path(home) / ".config";
  } else {
    return std::nullopt;
  }
  return (config / "zantu" / kSettingsFileName).lexically_normal().string();
}

std::optional<std::string> UserSettingsFile() {
  const char* home = std::getenv("HOME");
  if (!IsUsableFolderName(home)) {
    const struct passwd* user = ::getpwuid(::getuid());
    home = user != nullptr ? user->pw_dir : nullptr;
  }
  return UserSettingsFile(std::getenv("XDG_CONFIG_HOME"), home);
}

std::string SettingsFileFor(const std::string& program_folder,
                            const std::optional<std::string>& user_file) {
  const fs::path beside = fs::path(program_folder) / kSettingsFileName;
  struct stat st {};
  // A file that is there, even one the user may not write, is the one in
  // use: its failed save says so rather than a second file quietly taking
  // over.
  if (::lstat(beside.c_str(), &st) == 0 || ::access(program_folder.c_str(), W_OK | X_OK) == 0) {
    return beside.string();
  }
  return user_file.value_or(beside.string());
}

}  // namespace zantu
