/*
 * Checks how the mode is read from and written to an ini file, down to single bytes. Tables of
 * file contents drive the parameterised tests: a row is put in the test folder, goes through
 * ReadProcMode or WriteProcMode, and is compared with the mode or bytes expected. Section and
 * Utf16 build those contents, and RowName turns row names into test names. On Windows the portable
 * reader is also held against the system's own. Elsewhere further tests cover replacing the file,
 * its permission bits, symbolic links and refused writes, the last in a child process that has
 * given up its rights.
 */
#include "mode_settings.h"

#include <gtest/gtest.h>

#include <cctype>
#include <climits>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "settings_folder.h"

#ifdef _WIN32
#include <windows.h>

#include "ini_text.h"
#else
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "child_process.h"
#endif

namespace zantu {
namespace {

namespace fs = std::filesystem;
using namespace std::string_literals;  // rows hold NUL bytes

using SettingsFileTest = SettingsFolderTest;

// Puts the byte order mark first, then two bytes for each code unit, whatever the machine's own
// order. "[" (0x005B) becomes 5B 00 in little endian and 00 5B in big endian. The braces build a
// string of exactly two chars, so the zero byte of an ASCII letter is kept rather than ending the
// string.
std::string Utf16(const std::u16string& text, bool big_endian) {
  std::string bytes = big_endian ? "\xFE\xFF" : "\xFF\xFE";
  for (char16_t unit : text) {
    const char high = static_cast<char>(unit >> 8);
    const char low = static_cast<char>(unit & 0xFF);
    bytes += big_endian ? std::string{high, low} : std::string{low, high};
  }
  return bytes;
}

// A row's name as a test name: letters and digits, the rest "_".
template <typename Row>
std::string RowName(const ::testing::TestParamInfo<Row>& info) {
  // GoogleTest takes only letters, digits and "_" in these names and wants them unique within a
  // suite, so two rows must not differ in punctuation alone.
  std::string name = info.param.name;
  for (char& c : name) {
    // The cast matters because isalnum is undefined for a negative char other than EOF.
    if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
  }
  return name;
}

// One file to read: its exact bytes and the mode they must give.
struct ReadCase {
  const char* name;
  std::string file;
  int mode;
};
// GoogleTest finds this by argument type when it prints a parameter. Without it, a failure would
// show the raw bytes of the struct instead of the row's name.
void PrintTo(const ReadCase& c, std::ostream* os) {
  *os << c.name;
}

// The value goes in as it is, with no quoting or escaping, so a row can pass quotes, blanks, NULs
// or half a double-byte character. The line breaks are CR LF on every platform.
std::string Section(const std::string& value) {
  return "[zantu]\r\nzantuProcMode=" + value + "\r\n";
}

// What the system's GetPrivateProfileStringA and the mode conversion give.
const ReadCase kReadCases[] = {
    {"empty file", "", 2},
    {"plain", Section("1"), 1},
    {"zero", Section("0"), 0},
    {"out of range kept", Section("7"), 7},
    {"0x", Section("0x1"), 1},
    {"0X", Section("0X1f"), 31},
    {"dollar", Section("$1"), 1},
    {"dollar upper hex", Section("$A"), 10},
    {"blank before the value", Section(" 1"), 1},
    {"quoted blank before", Section("\" 1\""), 1},
    {"quoted blank after", Section("\"1 \""), 2},
    {"quoted blank before 0x", Section("\" 0x1\""), 2},
    {"letters", Section("abc"), 2},
    {"digits then letters", Section("1a"), 2},
    {"empty value", Section(""), 2},
    {"0x alone", Section("0x"), 2},
    {"dollar alone", Section("$"), 2},
    {"sign alone", Section("-"), 2},
    {"minus", Section("-1"), -1},
    {"plus", Section("+1"), 1},
    {"minus dollar", Section("-$10"), -16},
    {"minus 0x stays text", Section("-0x1"), 2},
    {"largest", Section("2147483647"), INT_MAX},
    {"smallest", Section("-2147483648"), INT_MIN},
    {"too large", Section("2147483648"), 2},
    {"too small", Section("-2147483649"), 2},
    {"largest hex", Section("$7FFFFFFF"), INT_MAX},
    {"hex too large", Section("$80000000"), 2},
    {"smallest hex", Section("-$80000000"), INT_MIN},
    {"leading zeros", Section("0000000000000000000001"), 1},
    {"inline ; is part of the value", Section("1 ; one"), 2},
    {"two =", Section("=1"), 2},
    {"upper-case names", "[ZANTU]\r\nZANTUPROCMODE=1\r\n", 1},
    {"other section", "[other]\r\nzantuProcMode=1\r\n", 2},
    {"key before any section", "zantuProcMode=1\r\n[zantu]\r\n", 2},
    {"only the first section counts", "[zantu]\r\nx=1\r\n[zantu]\r\nzantuProcMode=1\r\n", 2},
    {"section after another", "[other]\r\nzantuProcMode=0\r\n[zantu]\r\nzantuProcMode=1\r\n", 1},
    {"first key wins", "[zantu]\r\nzantuProcMode=1\r\nzantuProcMode=0\r\n", 1},
    {"a key without = comes first", "[zantu]\r\nzantuProcMode\r\nzantuProcMode=1\r\n", 2},
    {"blanks around everything", "  [zantu]  \r\n \t zantuProcMode \t = \t 1 \t \r\n", 1},
    {"blanks inside the brackets", "[ zantu ]\r\nzantuProcMode=1\r\n", 1},
    {"text after the header", "[zantu] junk\r\nzantuProcMode=1\r\n", 1},
    {"the last ] ends the name", "[zantu] ;x]\r\nzantuProcMode=1\r\n", 2},
    {"unclosed header", "[zantu\r\nzantuProcMode=1\r\n", 2},
    {"double quotes", Section("\"1\""), 1},
    {"single quotes", Section("'1'"), 1},
    {"unmatched quotes", Section("'1\""), 2},
    {"comment semicolon", "[zantu]\r\n;zantuProcMode=1\r\nzantuProcMode=0\r\n", 0},
    {"comment hash", "[zantu]\r\n# zantuProcMode=1\r\nzantuProcMode=0\r\n", 0},
    {"blank lines", "\r\n\r\n[zantu]\r\n\r\n\r\nzantuProcMode=1\r\n\r\n", 1},
    {"LF", "[zantu]\nzantuProcMode=1\n", 1},
    {"CR", "[zantu]\rzantuProcMode=1\r", 1},
    {"no final line break", "[zantu]\r\nzantuProcMode=1", 1},
    {"tab, VT, FF and Ctrl-Z are blanks", Section("\t\v\f1\x1A"), 1},
    {"other control characters are not",
     Section("\x1F"
             "1"),
     2},
    {"ideographic space is not a blank",
     Section("\x81\x40"
             "1"),
     2},
    {"a NUL ends the value",
     Section("1\0"
             "2"s),
     1},
    {"UTF-8 BOM", "\xEF\xBB\xBF" + Section("1"), 1},
    {"UTF-8 BOM, ideographic space",
     "\xEF\xBB\xBF" + Section("\xE3\x80\x80"
                              "1"),
     2},
    {"UTF-16LE BOM", Utf16(u"[zantu]\r\nzantuProcMode=1\r\n", false), 1},
    {"UTF-16BE BOM", Utf16(u"[zantu]\r\nzantuProcMode=1\r\n", true), 1},
    {"UTF-16 without BOM is not read", Utf16(u"[zantu]\r\nzantuProcMode=1\r\n", false).substr(2),
     2},
    {"a trail byte ] in a section name",
     "[\x83]]\r\nzantuProcMode=1\r\n[zantu]\r\nzantuProcMode=0\r\n", 0},
    {"a lead byte takes the line break", "[zantu]\r\nx=\x83\nzantuProcMode=1\r\n", 2},
    {"value cut to 2047 bytes", Section(std::string(2047, '0') + "1"), 0},
    {"value of 2047 bytes", Section(std::string(2046, '0') + "1"), 1},
    {"quotes around 2047 bytes", Section("\"" + std::string(2046, '0') + "1\""), 0},
};

// WithParamInterface adds only the parameter. TestWithParam would bring in a second testing::Test
// base beside the one the folder fixture already has.
class ReadTest : public SettingsFileTest, public ::testing::WithParamInterface<ReadCase> {};

// 2 is the fallback, and no row that expects it stores a plain 2, so the two cannot be confused.
// At the length limit, 2047 zeros and a 1 give 0 because the 1 is cut off, while 2046 zeros and a
// 1 still give 1. The quoted row expects 0 for those same 2047 bytes, so the quotes count towards
// the limit though they are stripped. In hex, the sign widens the range by one: -$80000000 is
// INT_MIN, but $80000000 does not fit and gives 2.
TEST_P(ReadTest, GivesTheMode) {
  Put(File(), GetParam().file);
  EXPECT_EQ(ReadProcMode(File()), GetParam().mode);
}

INSTANTIATE_TEST_SUITE_P(Files, ReadTest, ::testing::ValuesIn(kReadCases), RowName<ReadCase>);

TEST_F(SettingsFileTest, NoFileGivesTwo) {
  EXPECT_EQ(ReadProcMode(File()), 2);
}

// A missing folder is no error for the reader, though the writer throws for the same path.
TEST_F(SettingsFileTest, NoFolderGivesTwo) {
  EXPECT_EQ(ReadProcMode((dir_ / "missing" / "zantu.ini").string()), 2);
}

TEST_F(SettingsFileTest, FileIsBesideTheExecutable) {
  const fs::path path = SettingsFileFullPath();
  EXPECT_EQ(path.filename(), "zantu.ini");
  // The path is recognised by the test program lying next to it, so this check depends on the
  // program's file name, with or without ".exe".
  EXPECT_TRUE(fs::exists(path.parent_path() / "mode_settings_test.exe") ||
              fs::exists(path.parent_path() / "mode_settings_test"));
}

// Starts at 2 and goes round through 0 and 1. A missing or unreadable value would also read as 2,
// so the last step is confirmed by the file's bytes and not just by reading it back.
TEST_F(SettingsFileTest, ThreeWritesFromTwoComeBackToTwo) {
  Put(File(), Section("2"));
  for (int mode : {0, 1, 2}) {
    WriteProcMode(File(), mode);
    EXPECT_EQ(ReadProcMode(File()), mode);
  }
  EXPECT_EQ(Get(File()), Section("2"));
}

TEST_F(SettingsFileTest, FirstWriteCreatesTheFile) {
  WriteProcMode(File(), 0);
  EXPECT_EQ(Get(File()), Section("0"));
  EXPECT_EQ(ReadProcMode(File()), 0);
}

// Neither reading nor writing clamps: 7 and -5 both survive, so a value that this program does not
// know is not lost when it is stored again.
TEST_F(SettingsFileTest, ModeOutsideZeroToTwoIsWrittenBack) {
  Put(File(), Section("7"));
  WriteProcMode(File(), ReadProcMode(File()));
  EXPECT_EQ(Get(File()), Section("7"));
  WriteProcMode(File(), -5);
  EXPECT_EQ(ReadProcMode(File()), -5);
}

// Failures that hold for every user, the system administrator too.
TEST_F(SettingsFileTest, WriteIntoAMissingFolderFails) {
  const fs::path file = dir_ / "missing" / "zantu.ini";
  // Caught as std::runtime_error to show that a handler for the base class gets it too. The cast
  // then checks the exact type, which EXPECT_THROW could do, but the text of the message is needed
  // as well.
  try {
    WriteProcMode(file.string(), 1);
    ADD_FAILURE() << "no error";
  } catch (const std::runtime_error& error) {
    EXPECT_NE(dynamic_cast<const SettingsWriteError*>(&error), nullptr);
    EXPECT_EQ(error.what(), Message(file));
  }
  // The writer must not create the folder on its way to failing.
  EXPECT_FALSE(fs::exists(dir_ / "missing"));
}

// A folder that has the settings file's name must be reported and left in place, not replaced.
TEST_F(SettingsFileTest, WriteOverAFolderFails) {
  fs::create_directory(File());
  EXPECT_THROW(WriteProcMode(File(), 1), SettingsWriteError);
  EXPECT_TRUE(fs::is_directory(File()));
}

// A file before and after a write. No file and an empty file are separate cases, hence the
// optional.
struct WriteCase {
  const char* name;
  std::optional<std::string> before;  // nullopt: no file
  int mode;
  std::string after;
};
void PrintTo(const WriteCase& c, std::ostream* os) {
  *os << c.name;
}

// An edit touches the value and nothing around it, but a line that is added ends in CR LF even in
// a file of LF lines, as in "key added after the header". A new key goes right after the section's
// last key, before the blank lines and comments that follow. "0x1" already reads as mode 1 and is
// still rewritten to "1", so having the same mode is not enough to skip a write.
const WriteCase kWriteCases[] = {
    {"no file", std::nullopt, 1, "[zantu]\r\nzantuProcMode=1\r\n"},
    {"empty file", "", 1, "[zantu]\r\nzantuProcMode=1\r\n"},
    {"value replaced", Section("2"), 0, Section("0")},
    {"negative", Section("2"), -1, Section("-1")},
    {"LF kept", "[zantu]\nzantuProcMode=2\n", 1, "[zantu]\nzantuProcMode=1\n"},
    {"CR kept", "[zantu]\rzantuProcMode=2\r", 1, "[zantu]\rzantuProcMode=1\r"},
    {"no final line break kept", "[zantu]\r\nzantuProcMode=2", 1, "[zantu]\r\nzantuProcMode=1"},
    {"spelling and blanks kept", "[ZANTU]\r\n  ZantuProcMode = 2  \r\n", 1,
     "[ZANTU]\r\n  ZantuProcMode = 1  \r\n"},
    {"quotes replaced", Section("\"2\""), 1, Section("1")},
    {"0x value replaced", Section("0x1"), 1, Section("1")},
    {"long value replaced", Section(std::string(3000, '0')), 1, Section("1")},
    {"key without =", "[zantu]\r\nzantuProcMode\r\nx=1\r\n", 1,
     "[zantu]\r\nzantuProcMode=1\r\nx=1\r\n"},
    {"first key of the first section",
     "[zantu]\r\nzantuProcMode=2\r\nzantuProcMode=2\r\n[zantu]\r\nzantuProcMode=2\r\n", 0,
     "[zantu]\r\nzantuProcMode=0\r\nzantuProcMode=2\r\n[zantu]\r\nzantuProcMode=2\r\n"},
    {"everything else kept",
     "; settings\r\n\r\n[other]\nname=\x83\x5C\r\n[zantu]\r\n# "
     "mode\r\nzantuProcMode=2\r\n\r\n[more]\r\na=1",
     1,
     "; settings\r\n\r\n[other]\nname=\x83\x5C\r\n[zantu]\r\n# "
     "mode\r\nzantuProcMode=1\r\n\r\n[more]\r\na=1"},
    {"key added after the section's last key", "[zantu]\r\na=1\r\n\r\n; more\r\n[more]\r\nb=2\r\n",
     1, "[zantu]\r\na=1\r\nzantuProcMode=1\r\n\r\n; more\r\n[more]\r\nb=2\r\n"},
    {"key added after the header", "[zantu]\n;zantuProcMode=0\n[more]\n", 1,
     "[zantu]\nzantuProcMode=1\r\n;zantuProcMode=0\n[more]\n"},
    {"key added to a header without line break", "[zantu]", 1, "[zantu]\r\nzantuProcMode=1\r\n"},
    {"section added at the end", "[more]\r\nb=2\r\n", 1,
     "[more]\r\nb=2\r\n[zantu]\r\nzantuProcMode=1\r\n"},
    {"section added after a last line without break", "[more]\nb=2", 1,
     "[more]\nb=2\r\n[zantu]\r\nzantuProcMode=1\r\n"},
    {"an unclosed header is no section", "[zantu\r\n", 1,
     "[zantu\r\n[zantu]\r\nzantuProcMode=1\r\n"},
    {"UTF-8 BOM kept", "\xEF\xBB\xBF" + Section("2"), 1, "\xEF\xBB\xBF" + Section("1")},
    {"UTF-8 BOM alone", "\xEF\xBB\xBF", 1, "\xEF\xBB\xBF" + Section("1")},
    {"UTF-16LE edited", Utf16(u"[zantu]\r\nzantuProcMode=2\r\n", false), 1,
     Utf16(u"[zantu]\r\nzantuProcMode=1\r\n", false)},
    {"UTF-16BE section added", Utf16(u"[more]\r\nb=\u3042", true), 10,
     Utf16(u"[more]\r\nb=\u3042\r\n[zantu]\r\nzantuProcMode=10\r\n", true)},
    {"a value after a NUL goes too",
     Section("1\0"
             "2"s),
     0, Section("0")},
    {"a last byte 0xFD to 0xFF of the value goes too", Section("2\xFD"), 0, Section("0")},
    {"key without = and with a lone lead byte after a NUL", "[zantu]\r\nzantuProcMode\0\x81"s, 1,
     "[zantu]\r\nzantuProcMode=1\0\x81"s},
    {"0xFF before a line break", "[zantu]\r\nzantuProcMode=2\xFF\r\n[b]\r\n", 1,
     "[zantu]\r\nzantuProcMode=1\r\n[b]\r\n"},
};

class WriteTest : public SettingsFileTest, public ::testing::WithParamInterface<WriteCase> {};

TEST_P(WriteTest, StoresTheMode) {
  const WriteCase& c = GetParam();
  // Without a "before" nothing is put there, so the writer has to create the file.
  if (c.before) Put(File(), *c.before);
  WriteProcMode(File(), c.mode);
  EXPECT_EQ(ReadProcMode(File()), c.mode);
  EXPECT_EQ(Names(), std::vector<std::string>{"zantu.ini"}) << "a temporary file is left";
#ifndef _WIN32
  // The system's own writer lays the whole file out anew; ours keeps it.
  EXPECT_EQ(Get(File()), c.after);
#endif
}

INSTANTIATE_TEST_SUITE_P(Files, WriteTest, ::testing::ValuesIn(kWriteCases), RowName<WriteCase>);

#ifdef _WIN32

// Our portable reader against the system's: the same bytes for every file of
// the reading table, and for values that are text rather than numbers.
TEST_F(SettingsFileTest, PortableReaderAgreesWithTheSystem) {
  // A copy, so that rows with text values can be added. A mode would show them all as 2 and hide a
  // difference in the bytes, so the strings are compared here and the mode of a row is not used.
  std::vector<ReadCase> rows(std::begin(kReadCases), std::end(kReadCases));
  rows.push_back({"hiragana", Section("\x82\xA0"), 2});
  rows.push_back({"katakana with a trail byte \\", Section("\x83\x5C"), 2});
  rows.push_back({"UTF-8 hiragana", "\xEF\xBB\xBF" + Section("\xE3\x81\x82"), 2});
  rows.push_back({"UTF-16BE hiragana", Utf16(u"[zantu]\r\nzantuProcMode=\u3042\r\n", true), 2});
  for (std::size_t i = 0; i < rows.size(); ++i) {
    // Each file its own name: the system keeps recently read files in memory.
    const fs::path file = File("read" + std::to_string(i) + ".ini");
    Put(file, rows[i].file);
    char value[kIniValueBuffer];
    // The result is the number of bytes copied, without the closing NUL, and gives the string its
    // length below. The empty default makes a missing key come out as an empty string.
    const DWORD n = GetPrivateProfileStringA("zantu", "zantuProcMode", "", value, sizeof value,
                                             file.string().c_str());
    EXPECT_EQ(ReadIniValue(rows[i].file, "zantu", "zantuProcMode"), std::string(value, n))
        << rows[i].name;
  }
}

#else

// Tells a file that was replaced from one written in place: writing in place keeps the inode
// number, while a new file moved over the old one brings its own. stat follows symbolic links.
ino_t Inode(const fs::path& file) {
  struct stat st {};
  ::stat(file.c_str(), &st);
  return st.st_ino;
}

// The value stored is already the text "1", so no new file may take its place.
TEST_F(SettingsFileTest, SameValueLeavesTheFileAlone) {
  Put(File(), Section("1"));
  const ino_t before = Inode(File());
  WriteProcMode(File(), 1);
  EXPECT_EQ(Inode(File()), before);
}

TEST_F(SettingsFileTest, NewFileReplacesTheOldInOneStep) {
  Put(File(), Section("1"));
  const ino_t before = Inode(File());
  WriteProcMode(File(), 2);
  EXPECT_NE(Inode(File()), before);
}

// The file is replaced by a new one, so its permission bits have to be carried over. Read and
// write for the owner with read for the group (0640) is used because it differs from the usual
// defaults 0600 and 0644, which a new file might get by itself.
TEST_F(SettingsFileTest, PermissionBitsKept) {
  Put(File(), Section("1"));
  fs::permissions(File(), fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
  WriteProcMode(File(), 2);
  EXPECT_EQ(fs::status(File()).permissions(),
            fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
}

TEST_F(SettingsFileTest, SymbolicLinkStays) {
  Put(File("real.ini"), Section("1"));
  // The target is relative, so it is looked up from the link's own folder. A new file moved onto
  // the link's path would replace the link and leave real.ini at 1; the write has to go to the
  // file behind it.
  fs::create_symlink("real.ini", File());
  WriteProcMode(File(), 0);
  EXPECT_TRUE(fs::is_symlink(File()));
  EXPECT_EQ(Get(File("real.ini")), Section("0"));
}

// The writes the user may not make, made as an unprivileged user in a child
// process that reports back through its exit status and a pipe carrying the
// error message.
Outcome WriteAsUnprivilegedUser(const fs::path& file, int mode) {
  // The rights are given up first, and only in the child: root is not held back by permission
  // bits, so the refused rows would succeed under root, and the test itself still needs its rights
  // to check the result.
  return Finish(Start([&] {
    BecomeUnprivilegedUser();
    WriteProcMode(file.string(), mode);
  }));
}

// Permission bits for the folder and for the file in it, and whether a write must then succeed.
struct AccessCase {
  const char* name;
  fs::perms folder;
  std::optional<fs::perms> file;  // nullopt: no file yet
  bool allowed;
};
void PrintTo(const AccessCase& c, std::ostream* os) {
  *os << c.name;
}

// Each set covers owner, group and others alike, so a row means the same whichever of them the
// child's user counts as.
constexpr fs::perms kRead = fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read;
constexpr fs::perms kWrite =
    fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write;
constexpr fs::perms kExec = fs::perms::owner_exec | fs::perms::group_exec | fs::perms::others_exec;

// Moving a new file over an old one needs write permission on the folder alone, so the system
// would let a read-only file be replaced; the row demands that the writer refuse. The reverse, a
// writable file in a read-only folder, is refused too, as no new file can be made beside it. An
// unreadable file could not have its other lines carried over.
const AccessCase kAccessCases[] = {
    {"writable file in a writable folder", kRead | kWrite | kExec, kRead | kWrite, true},
    {"new file in a writable folder", kRead | kWrite | kExec, std::nullopt, true},
    {"read-only file in a writable folder", kRead | kWrite | kExec, kRead, false},
    {"writable file in a read-only folder", kRead | kExec, kRead | kWrite, false},
    {"new file in a read-only folder", kRead | kExec, std::nullopt, false},
    {"unreadable file is not replaced", kRead | kWrite | kExec, kWrite, false},
};

class AccessTest : public SettingsFileTest, public ::testing::WithParamInterface<AccessCase> {};

TEST_P(AccessTest, WriteOnlyWhereAllowed) {
  const AccessCase& c = GetParam();
  const fs::path folder = dir_ / "app";
  fs::create_directory(folder);
  const fs::path file = folder / "zantu.ini";
  const std::string before = Section("2");
  if (c.file) {
    Put(file, before);
    fs::permissions(file, *c.file);
  }
  // Set after the file is in place, since the folder may lose its write permission here. The
  // child's user needs to pass through the outer folder to reach the inner one, and the owner
  // keeps write permission there.
  fs::permissions(dir_, kRead | kExec | fs::perms::owner_write);
  fs::permissions(folder, c.folder);

  const Outcome child = WriteAsUnprivilegedUser(file, 1);

  // Gives the owner full access to the folder again before the checks look inside, and so that its
  // contents can be removed afterwards. "add" leaves the other bits as they are.
  fs::permissions(folder, fs::perms::owner_all, fs::perm_options::add);
  if (c.allowed) {
    EXPECT_EQ(child.status, 0) << child.message;
    EXPECT_EQ(Get(file), Section("1"));
  } else {
    // A refusal must arrive as the writer's own error, with the message naming this file, and must
    // leave things as they were: the old bytes, or still no file.
    EXPECT_EQ(child.status, 1);
    EXPECT_EQ(child.message, Message(file));
    EXPECT_EQ(fs::exists(file), c.file.has_value());
    if (c.file) {
      EXPECT_EQ(Get(file), before);
    }
  }
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder)) names.push_back(entry.path().filename());
  // One entry if there was a file before or the write was allowed, otherwise none: a new file in a
  // read-only folder gives 0.
  EXPECT_EQ(names.size(), c.file || c.allowed ? 1u : 0u) << "a temporary file is left";
}

INSTANTIATE_TEST_SUITE_P(Permissions, AccessTest, ::testing::ValuesIn(kAccessCases),
                         RowName<AccessCase>);

#endif

}  // namespace
}  // namespace zantu
