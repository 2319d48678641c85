// The mode kept in a web page's local storage as the text of a zantu.ini, run
// under Node with the stand-in storage of storage_stand_in.js.
#include <emscripten/emscripten.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

#include "mode_settings.h"

namespace zantu {
namespace {

// JavaScript, which clang-format does not know.
// clang-format off
EM_JS(void, ResetStorage, (), {
  Object.assign(globalThis.storageStandIn,
                {entries : new Map(), writes : 0, refuseWrites : false, disabled : false});
});

// Sets the entry straight in the map and leaves the writes counter alone, so a test can lay down a
// starting text and still expect WriteCount() to be 0.
EM_JS(void, SetStored, (const char* key, const char* text), {
  globalThis.storageStandIn.entries.set(UTF8ToString(key), UTF8ToString(text));
});

// The stored text in UTF-8, or null (the caller frees it).
EM_JS(char*, GetStored, (const char* key), {
  const text = globalThis.storageStandIn.entries.get(UTF8ToString(key));
  if (text === undefined) return 0;
  const size = lengthBytesUTF8(text) + 1;
  const bytes = _malloc(size);
  stringToUTF8(text, bytes, size);
  return bytes;
});

EM_JS(int, StoredCount, (), { return globalThis.storageStandIn.entries.size; });
EM_JS(int, WriteCount, (), { return globalThis.storageStandIn.writes; });
// The flag stays set until ResetStorage puts a fresh state in place, so a test sets up its stored
// text and then calls this just before the write it wants refused.
EM_JS(void, RefuseWrites, (), { globalThis.storageStandIn.refuseWrites = true; });
EM_JS(void, DisableStorage, (), { globalThis.storageStandIn.disabled = true; });
// clang-format on

constexpr char kName[] = "http://127.0.0.1:8260/zantu/zantu.ini";

// Copies the text out before freeing the buffer that GetStored allocated. A missing entry gives
// nullopt, while an entry with empty text gives an empty string. The map is read directly, so this
// also works after RefuseWrites.
std::optional<std::string> Stored(const std::string& key = kName) {
  char* bytes = GetStored(key.c_str());
  if (!bytes) return std::nullopt;
  std::string text(bytes);
  std::free(bytes);
  return text;
}

class WebSettingsTest : public ::testing::Test {
 protected:
  void SetUp() override { ResetStorage(); }
};

// The other tests use kName as their storage key; this one ties that key to the name the program
// works out for itself.
TEST_F(WebSettingsTest, TheFileStandsBesideThePage) {
  EXPECT_EQ(SettingsFileFullPath(), kName);
}

struct ReadCase {
  const char* name;
  const char* text;  // nullptr: no entry
  int mode;
};

// Mode 2 is what a read falls back to without a usable number. OddMode shows that a number outside
// 0 to 2 is passed on, and OtherSectionFirst that the 1 under another section is passed over for
// the 0 under [zantu].
const ReadCase kReadCases[] = {
    {"NoEntry", nullptr, 2},
    {"Empty", "", 2},
    {"Plain", "[zantu]\r\nzantuProcMode=1\r\n", 1},
    {"LineFeedsOnly", "[zantu]\nzantuProcMode=0\n", 0},
    {"Hex", "[ZANTU]\r\nZantuProcMode=0x1\r\n", 1},
    {"OddMode", "[zantu]\r\nzantuProcMode=07\r\n", 7},
    {"NotANumber", "[zantu]\r\nzantuProcMode=one\r\n", 2},
    {"OtherSectionFirst", "[その他]\r\nzantuProcMode=1\r\n[zantu]\r\nzantuProcMode=0\r\n", 0},
    {"JapaneseAround", "; 設定\r\n[zantu]\r\n名前=あ\r\nzantuProcMode=1\r\n", 1},
};

class ReadTest : public WebSettingsTest, public ::testing::WithParamInterface<ReadCase> {};

TEST_P(ReadTest, GivesTheMode) {
  // A null text stores nothing, while "" stores an empty entry, which keeps NoEntry and Empty
  // distinct.
  if (GetParam().text) SetStored(kName, GetParam().text);
  EXPECT_EQ(ReadProcMode(kName), GetParam().mode);
}

INSTANTIATE_TEST_SUITE_P(Stored, ReadTest, ::testing::ValuesIn(kReadCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(WebSettingsTest, DisabledStorageReadsAsNoFile) {
  // The stored mode is 1, so reading 2 shows that the fallback was used and not the entry.
  SetStored(kName, "[zantu]\r\nzantuProcMode=1\r\n");
  DisableStorage();
  EXPECT_EQ(ReadProcMode(kName), 2);
}

TEST_F(WebSettingsTest, FirstWriteCreatesTheFileAndReadsBack) {
  WriteProcMode(kName, 0);
  EXPECT_EQ(Stored(), "[zantu]\r\nzantuProcMode=0\r\n");
  EXPECT_EQ(ReadProcMode(kName), 0);
  WriteProcMode(kName, 1);
  EXPECT_EQ(ReadProcMode(kName), 1);
  // Still one entry after two writes: the second replaced the text under the same key.
  EXPECT_EQ(StoredCount(), 1);
}

TEST_F(WebSettingsTest, OnlyTheKeysLineChanges) {
  SetStored(kName, "; 設定\r\n[zantu]\r\n名前=ｱあ\r\nzantuProcMode=2\r\n[後]\r\nx=1");
  WriteProcMode(kName, 0);
  EXPECT_EQ(Stored(), "; 設定\r\n[zantu]\r\n名前=ｱあ\r\nzantuProcMode=0\r\n[後]\r\nx=1");
}

TEST_F(WebSettingsTest, TheSameValueIsNotWrittenAgain) {
  SetStored(kName, "[zantu]\r\nzantuProcMode=7\r\n");
  WriteProcMode(kName, 7);
  EXPECT_EQ(WriteCount(), 0);
}

TEST_F(WebSettingsTest, RefusedWriteIsReportedWithTheName) {
  SetStored(kName, "[zantu]\r\nzantuProcMode=1\r\n");
  RefuseWrites();
  try {
    WriteProcMode(kName, 2);
    // FAIL returns from the test, so the last check is reached only once the error was caught.
    FAIL() << "no error";
  } catch (const SettingsWriteError& error) {
    EXPECT_EQ(std::string(error.what()), std::string(kName) + " に書き込めません");
  }
  EXPECT_EQ(Stored(), "[zantu]\r\nzantuProcMode=1\r\n");
}

TEST_F(WebSettingsTest, DisabledStorageRefusesTheWrite) {
  DisableStorage();
  EXPECT_THROW(WriteProcMode(kName, 0), SettingsWriteError);
}

}  // namespace
}  // namespace zantu
