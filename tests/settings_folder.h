// A folder of its own for each test of the settings file, removed afterwards,
// with what those tests keep doing to the files in it.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <vector>

namespace zantu {

class SettingsFolderTest : public ::testing::Test {
 protected:
  using Path = std::filesystem::path;

  void SetUp() override {
    std::random_device random;
    do {
      dir_ = std::filesystem::temp_directory_path() / ("zantu-test-" + std::to_string(random()));
    } while (!std::filesystem::create_directory(dir_));
  }
  void TearDown() override {
    // A test may have taken the folder's own permissions away.
    std::error_code error;
    std::filesystem::permissions(dir_, std::filesystem::perms::owner_all,
                                 std::filesystem::perm_options::add, error);
    std::filesystem::remove_all(dir_, error);
  }

  // A file in the folder, named as the settings functions take it: in UTF-8.
  std::string File(const std::string& name = "zantu.ini") const {
    const std::u8string path = (dir_ / name).u8string();
    return std::string(path.begin(), path.end());
  }

  static void Put(const Path& file, const std::string& bytes) {
    std::ofstream(file, std::ios::binary) << bytes;
  }
  static std::string Get(const Path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  }
  // The names in the folder, sorted.
  std::vector<std::string> Names() const {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(dir_))
      names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
  }
  // What a failed write says about `file`.
  static std::string Message(const Path& file) {
    const std::u8string path = std::filesystem::absolute(file).u8string();
    return std::string(path.begin(), path.end()) + " に書き込めません";
  }

  Path dir_;
};

}  // namespace zantu
