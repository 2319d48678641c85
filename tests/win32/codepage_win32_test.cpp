// What the Windows program does alike under every ANSI code page the system
// may run in: a name typed into the window gives its code page 932 ID, the
// settings file lives in a folder named in any script, and the font is asked
// for by its own name. scripts/test.sh runs it under code pages 932, 1252,
// 936, 949 and 65001; with ZANTU_EXPECTED_ACP set, it also checks that the
// system runs in that one. Needs a display, as the window test does.
#include <windows.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <random>
#include <string>

#include "forms.h"
#include "forms_win32.h"
#include "id_calc.h"
#include "id_reference.h"
#include "mode_settings.h"
#include "zantu_main.h"

namespace zantu {
namespace {

namespace fs = std::filesystem;

std::string Utf8(const fs::path& path) {
  const std::u8string text = path.u8string();
  return std::string(text.begin(), text.end());
}

std::string Get(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// A folder of its own, removed afterwards, and the one application.
class CodePageTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::random_device random;
    do {
      dir_ = fs::temp_directory_path() / ("zantu-cp-" + std::to_string(random()));
    } while (!fs::create_directory(dir_));
  }
  void TearDown() override {
    std::error_code error;
    fs::remove_all(dir_, error);
  }

  int argc_ = 0;
  kit::Application application_{argc_, nullptr};
  fs::path dir_;
};

TEST_F(CodePageTest, SystemRunsInTheCodePageAskedFor) {
  const char* expected = std::getenv("ZANTU_EXPECTED_ACP");
  if (!expected) GTEST_SKIP() << "the system's ANSI code page is " << GetACP();
  EXPECT_EQ(GetACP(), std::strtoul(expected, nullptr, 10));
}

struct NameCase {
  const char* kind;
  std::u16string name;
  std::string cp932;        // the bytes a Japanese system makes of it
  const char* mode2_humar;  // its ID in mode 2 with HUmar, where known by name
};

const NameCase kNames[] = {
    {"katakana", u"テスト", "\x83\x65\x83\x58\x83\x67", "VIRIDIA"},
    {"hiragana", u"ゆうき", "\x82\xE4\x82\xA4\x82\xAB", "YELLOWBOZE"},
    {"kanji", u"勇気", "\x97\x45\x8B\x43", nullptr},
    {"half-width kana", u"ﾕｳｷ", "\xD5\xB3\xB7", nullptr},
    // Letters code page 932 lacks become their nearest ASCII letter...
    {"Latin with an acute", u"José", "Jose", "REDRIA"},
    {"Latin with a diaeresis first", u"Ünal", "Unal", "PINKAL"},
    {"Latin with a diaeresis last", u"Zoë", "Zoe", "ORAN"},
    // ...and characters without one a question mark each.
    {"Hangul", u"한국", "??", nullptr},
    {"ASCII", u"Sonic", "Sonic", nullptr},
};

// Each name typed into the real window, character by character as the
// message loop hands them over, in each mode with HUmar: the window shows
// the ID of the code page 932 bytes.
TEST_F(CodePageTest, TypedNameGivesItsCodePage932Id) {
  const std::string settings = Utf8(dir_ / "zantu.ini");
  Tfrm_main frm_main(settings);
  const HWND edit = frm_main.edt_name.impl().hwnd;
  for (const NameCase& row : kNames) {
    SCOPED_TRACE(row.kind);
    for (int mode = 0; mode < kModeCount; ++mode) {
      frm_main.proc_mode = mode;
      SetWindowTextW(edit, L"");
      for (char16_t unit : row.name) SendMessageW(edit, WM_CHAR, unit, 1);
      EXPECT_EQ(frm_main.edt_name.Text(), row.cp932) << "mode " << mode;
      const int expected = reference::IdByRule(mode, row.cp932, 0);
      EXPECT_EQ(frm_main.cur_id, expected) << "mode " << mode;
      if (mode == 2 && row.mode2_humar) {
        EXPECT_EQ(id_names[expected], row.mode2_humar);
      }
      // The table the notes quote, under each code page.
      const auto& id = frm_main.cur_id >= 0 ? id_names[frm_main.cur_id] : "none";
      std::cout << "code page " << GetACP() << ", mode " << mode << ", HUmar, " << row.kind << ": "
                << id << "\n";
    }
  }
  EXPECT_FALSE(fs::exists(settings)) << "typing wrote the settings";
}

TEST_F(CodePageTest, FontIsAskedForByItsOwnName) {
  Tfrm_main frm_main(Utf8(dir_ / "zantu.ini"));
  LOGFONTW logical{};
  ASSERT_EQ(GetObjectW(frm_main.impl().font, sizeof(logical), &logical),
            static_cast<int>(sizeof(logical)));
  EXPECT_STREQ(logical.lfFaceName, L"ＭＳ Ｐゴシック");
  EXPECT_EQ(logical.lfCharSet, SHIFTJIS_CHARSET);
  EXPECT_EQ(logical.lfHeight, -12);
}

// Folders whose names one code page or another cannot hold: the file is
// written there with its usual bytes, read back, and a failed write names
// the real path.
TEST_F(CodePageTest, SettingsLiveInAFolderNamedInAnyScript) {
  for (const char8_t* name : {u8"한국", u8"Zoë", u8"テスト"}) {
    const fs::path folder = dir_ / name;
    SCOPED_TRACE(Utf8(folder));
    ASSERT_TRUE(fs::create_directory(folder));
    const fs::path file = folder / "zantu.ini";
    EXPECT_EQ(ReadProcMode(Utf8(file)), kDefaultProcMode);
    WriteProcMode(Utf8(file), 1);
    EXPECT_EQ(Get(file), "[zantu]\r\nzantuProcMode=1\r\n");
    EXPECT_EQ(ReadProcMode(Utf8(file)), 1);
    WriteProcMode(Utf8(file), 0);
    EXPECT_EQ(Get(file), "[zantu]\r\nzantuProcMode=0\r\n");
    EXPECT_EQ(ReadProcMode(Utf8(file)), 0);

    const fs::path missing = folder / name / "zantu.ini";
    try {
      WriteProcMode(Utf8(missing), 2);
      ADD_FAILURE() << "no error";
    } catch (const SettingsWriteError& error) {
      EXPECT_EQ(error.what(), Utf8(missing) + " に書き込めません");
    }
  }
}

}  // namespace
}  // namespace zantu
