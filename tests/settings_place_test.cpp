// Where the Linux program keeps its mode: beside itself when its folder holds
// a zantu.ini or the user may write there, as a copy the user unpacked or
// built; otherwise in the user's configuration folder, as a program installed
// in a system folder must. Each row is tried as an unprivileged user, with the
// reading, the save and every candidate file's bytes checked afterwards.
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

#include "child_process.h"
#include "mode_settings.h"
#include "settings_folder.h"
#include "settings_place_posix.h"

namespace zantu {
namespace {

namespace fs = std::filesystem;

enum class Place { kBeside, kConfigHome, kHomeConfig, kLockedConfigHome };

struct PlaceCase {
  const char* name;
  bool folder_writable;     // the program's folder, for the user
  bool file_beside;         // a zantu.ini there before the start
  const char* config_home;  // XDG_CONFIG_HOME: "@" names an absolute folder of the test's
  const char* home;         // HOME, the same way
  bool file_in_config;      // the user's zantu.ini in XDG_CONFIG_HOME before the start
  Place place;
  bool saved;
};
void PrintTo(const PlaceCase& c, std::ostream* os) {
  *os << c.name;
}

const PlaceCase kPlaceCases[] = {
    {"writable folder, no file: beside", true, false, "@config", "@home", false, Place::kBeside,
     true},
    {"writable folder, a file beside: beside", true, true, "@config", "@home", true, Place::kBeside,
     true},
    {"writable folder, XDG_CONFIG_HOME unset: beside", true, false, nullptr, "@home", false,
     Place::kBeside, true},
    {"read-only folder with a file: beside, and its save fails aloud", false, true, "@config",
     "@home", true, Place::kBeside, false},
    {"read-only folder: XDG_CONFIG_HOME, its folder made", false, false, "@config", "@home", false,
     Place::kConfigHome, true},
    {"read-only folder: the user's file in XDG_CONFIG_HOME", false, false, "@config", "@home", true,
     Place::kConfigHome, true},
    {"XDG_CONFIG_HOME empty: ~/.config", false, false, "", "@home", true, Place::kHomeConfig, true},
    {"XDG_CONFIG_HOME relative: ~/.config", false, false, "config", "@home", true,
     Place::kHomeConfig, true},
    {"XDG_CONFIG_HOME unset: ~/.config", false, false, nullptr, "@home", false, Place::kHomeConfig,
     true},
    {"configuration folder not writable: its save fails aloud", false, false, "@locked", "@home",
     false, Place::kLockedConfigHome, false},
    {"no usable HOME either: beside, and its save fails aloud", false, false, nullptr, "home",
     false, Place::kBeside, false},
};

// The user's own lines around ours, which a save keeps byte for byte.
std::string Contents(int mode) {
  return "; mine\r\n[zantu]\r\nzantuProcMode=" + std::to_string(mode) + "\r\n\r\n[other]\nx=1";
}
constexpr int kStoredMode = 0;
constexpr int kSavedMode = 1;

class SettingsPlaceTest : public SettingsFolderTest,
                          public ::testing::WithParamInterface<PlaceCase> {
 protected:
  Path Folder(const std::string& name) const { return dir_ / name; }
  Path PlaceFile(Place place) const {
    switch (place) {
      case Place::kBeside:
        return Folder("bin") / "zantu.ini";
      case Place::kConfigHome:
        return Folder("config") / "zantu" / "zantu.ini";
      case Place::kHomeConfig:
        return Folder("home") / ".config" / "zantu" / "zantu.ini";
      case Place::kLockedConfigHome:
        return Folder("locked") / "zantu" / "zantu.ini";
    }
    return {};
  }
  // "@name" is the test's folder of that name; anything else stands as it is.
  std::string Env(const char* value) const {
    if (value[0] == '@') return Folder(value + 1).string();
    return value;
  }
  // A folder the child's user owns, as the user's own folders are.
  void MakeUsersFolder(const Path& folder, fs::perms perms) const {
    fs::create_directory(folder);
    ASSERT_EQ(::chown(folder.c_str(), UnprivilegedUid(), UnprivilegedUid()), 0);
    fs::permissions(folder, perms);
  }
  void PutUsersFile(const Path& file, const std::string& bytes) const {
    Put(file, bytes);
    ASSERT_EQ(::chown(file.c_str(), UnprivilegedUid(), UnprivilegedUid()), 0);
  }
};

TEST_P(SettingsPlaceTest, ReadsAndSavesWhereTheRuleSays) {
  const PlaceCase& c = GetParam();
  const Path bin = Folder("bin");
  fs::create_directory(bin);
  MakeUsersFolder(Folder("home"), fs::perms::owner_all);
  MakeUsersFolder(Folder("config"), fs::perms::owner_all);
  MakeUsersFolder(Folder("locked"), fs::perms::owner_read | fs::perms::owner_exec);
  if (c.file_beside) PutUsersFile(PlaceFile(Place::kBeside), Contents(kStoredMode));
  if (c.file_in_config) {
    MakeUsersFolder(Folder("config") / "zantu", fs::perms::owner_all);
    PutUsersFile(PlaceFile(Place::kConfigHome), Contents(kStoredMode));
  }
  // Root owns the program's folder, as a system folder is owned.
  fs::permissions(bin, c.folder_writable
                           ? fs::perms::all
                           : fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                                 fs::perms::others_read | fs::perms::others_exec);
  if (!c.folder_writable && ::geteuid() != 0) {
    fs::permissions(bin, fs::perms::owner_write, fs::perm_options::remove);
  }

  const std::string expected = PlaceFile(c.place).string();
  const bool stored_there = (c.place == Place::kBeside && c.file_beside) ||
                            (c.place == Place::kConfigHome && c.file_in_config);
  const std::string config_home = c.config_home ? Env(c.config_home) : "";
  const std::string home = Env(c.home);
  const Outcome child = Finish(Start([&] {
    BecomeUnprivilegedUser();
    // The program reads both from its environment; the writer makes the
    // folders of the user's file alone.
    if (c.config_home) {
      ::setenv("XDG_CONFIG_HOME", config_home.c_str(), 1);
    } else {
      ::unsetenv("XDG_CONFIG_HOME");
    }
    ::setenv("HOME", home.c_str(), 1);
    const std::optional<std::string> user_file =
        UserSettingsFile(c.config_home ? config_home.c_str() : nullptr, home.c_str());
    if (home[0] == '/' && user_file != UserSettingsFile()) ::_exit(5);
    const std::string place = SettingsFileFor(bin.string(), user_file);
    if (place != expected) ::_exit(6);
    if (ReadProcMode(place) != (stored_there ? kStoredMode : kDefaultProcMode)) ::_exit(7);
    WriteProcMode(place, kSavedMode);
  }));
  fs::permissions(bin, fs::perms::owner_all, fs::perm_options::add);

  if (c.saved) {
    EXPECT_EQ(child.status, 0) << child.message;
  } else {
    EXPECT_EQ(child.status, 1);
    EXPECT_EQ(child.message, Message(expected));
  }
  // The file in use holds the saved mode and the user's lines; every other
  // candidate is as it was.
  for (Place place :
       {Place::kBeside, Place::kConfigHome, Place::kHomeConfig, Place::kLockedConfigHome}) {
    const Path file = PlaceFile(place);
    const bool was_there = (place == Place::kBeside && c.file_beside) ||
                           (place == Place::kConfigHome && c.file_in_config);
    SCOPED_TRACE(file.string());
    if (place == c.place && c.saved) {
      EXPECT_EQ(Get(file), was_there
                               ? Contents(kSavedMode)
                               : "[zantu]\r\nzantuProcMode=" + std::to_string(kSavedMode) + "\r\n");
    } else if (was_there) {
      EXPECT_EQ(Get(file), Contents(kStoredMode));
    } else {
      EXPECT_FALSE(fs::exists(file));
    }
  }
  // The folders made for the file are the user's alone.
  if (c.saved && c.place == Place::kHomeConfig) {
    for (const Path& folder : {Folder("home") / ".config", Folder("home") / ".config" / "zantu"}) {
      EXPECT_EQ(fs::status(folder).permissions(), fs::perms::owner_all) << folder;
    }
  }
}

template <typename Row>
std::string RowName(const ::testing::TestParamInfo<Row>& info) {
  std::string name = info.param.name;
  for (char& ch : name) {
    if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
  }
  return name;
}

INSTANTIATE_TEST_SUITE_P(Rule, SettingsPlaceTest, ::testing::ValuesIn(kPlaceCases),
                         RowName<PlaceCase>);

}  // namespace
}  // namespace zantu
