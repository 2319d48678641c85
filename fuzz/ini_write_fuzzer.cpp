// The settings writer on arbitrary file bytes: the write succeeds, the file
// reads back as the mode written, nothing but the key's own line changes
// (or a key or section is added), no temporary file stays behind, and a
// second write of the same mode leaves the file alone.
//
// The first input byte chooses the mode, the rest is the file.
#include <algorithm>
#include <cctype>
#include <climits>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "fuzz_check.h"
#include "mode_settings.h"
#include "mode_text.h"
#include "scratch_folder.h"

namespace zantu {
namespace {

// The file cut into characters by a deliberately simple reading of the
// encodings: enough to see line breaks and ASCII letters.
struct Char {
  std::size_t at = 0;
  std::size_t size = 0;
  unsigned code = 0;  // the ASCII code, or kOther
};
constexpr unsigned kOther = 0x100;

std::vector<Char> Chars(std::string_view bytes) {
  std::vector<Char> chars;
  auto byte = [&](std::size_t i) { return static_cast<unsigned char>(bytes[i]); };
  auto ascii = [](unsigned code) { return code < 0x80 ? code : kOther; };
  const bool utf8 = bytes.substr(0, 3) == "\xEF\xBB\xBF";
  const bool le = bytes.substr(0, 2) == "\xFF\xFE";
  const bool be = bytes.substr(0, 2) == "\xFE\xFF";
  std::size_t i = utf8 ? 3 : le || be ? 2 : 0;
  if (i > 0) chars.push_back({0, i, kOther});
  while (i < bytes.size()) {
    Char c{i, 1, ascii(byte(i))};
    if (le || be) {
      if (i + 1 < bytes.size()) {
        c.size = 2;
        c.code = ascii(le ? byte(i) | byte(i + 1) << 8 : byte(i) << 8 | byte(i + 1));
      } else {
        c.code = kOther;
      }
    } else if (!utf8) {
      // A code page 932 lead byte takes the next byte, whatever it is, but NUL.
      const unsigned b = byte(i);
      if (((b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC)) && i + 1 < bytes.size() &&
          bytes[i + 1] != '\0') {
        c.size = 2;
        c.code = kOther;
      }
    }
    chars.push_back(c);
    i += c.size;
  }
  return chars;
}

bool IsBreak(const Char& c) {
  return c.code == '\r' || c.code == '\n';
}
bool IsBlank(const Char& c) {
  return c.code == ' ' || (c.code >= '\t' && c.code <= '\r') || c.code == 0x1A;
}

// The character at the start of the line that holds byte `at`.
std::size_t LineStart(const std::vector<Char>& chars, std::size_t at) {
  std::size_t start = 0;
  for (std::size_t k = 0; k < chars.size() && chars[k].at < at; ++k) {
    if (IsBreak(chars[k])) start = k + 1;
  }
  return start;
}

// Where the '=' of the line at `start` is when the line is the mode's key,
// else npos.
std::size_t KeyEquals(const std::vector<Char>& chars, std::size_t k) {
  while (k < chars.size() && IsBlank(chars[k]) && !IsBreak(chars[k])) ++k;
  for (char wanted : std::string_view("zantuprocmode")) {
    if (k == chars.size() || (chars[k].code | 0x20) != static_cast<unsigned>(wanted)) {
      return std::string::npos;
    }
    ++k;
  }
  auto in_line = [&](std::size_t at) { return at < chars.size() && !IsBreak(chars[at]); };
  while (in_line(k) && IsBlank(chars[k])) ++k;
  // A name is a C string: whatever follows a NUL in it does not count.
  if (in_line(k) && chars[k].code == '\0') {
    while (in_line(k) && chars[k].code != '=') ++k;
  }
  if (k == chars.size() || chars[k].code != '=') return std::string::npos;
  return chars[k].at;
}

void CheckOnlyTheKeyLineChanged(std::string_view before, std::string_view after) {
  if (before == after) return;
  std::size_t prefix = 0;
  while (prefix < before.size() && prefix < after.size() && before[prefix] == after[prefix]) {
    ++prefix;
  }
  // In UTF-16 the common part ends where a code unit does; a stray last
  // byte of the old file matches the first byte of a new line break.
  const bool utf16 = before.substr(0, 2) == "\xFF\xFE" || before.substr(0, 2) == "\xFE\xFF";
  if (utf16) prefix -= prefix % 2;
  std::size_t suffix = 0;
  while (prefix + suffix < before.size() && prefix + suffix < after.size() &&
         before[before.size() - 1 - suffix] == after[after.size() - 1 - suffix]) {
    ++suffix;
  }
  const std::size_t removed_end = before.size() - suffix;
  const std::size_t inserted_end = after.size() - suffix;

  // The new bytes are the key, its value and perhaps a section name, line
  // breaks and an equals sign: ASCII only.
  bool inserted_break = false;
  for (const Char& c : Chars(after)) {
    if (c.at < prefix || c.at >= inserted_end) continue;
    FUZZ_CHECK(c.code != kOther && c.code >= ' '
                   ? std::string_view("[]=-").find(c.code) != std::string_view::npos ||
                         std::isalnum(c.code)
                   : c.code == '\r' || c.code == '\n');
    inserted_break = inserted_break || IsBreak(c);
  }
  if (inserted_break) {
    // A new line for the key, and perhaps its section: nothing goes away.
    FUZZ_CHECK(removed_end == prefix);
    return;
  }

  // Otherwise the change lies within one line, after the key's '='.
  const std::vector<Char> old_chars = Chars(before);
  for (const Char& c : old_chars) {
    if (c.at + c.size > prefix && c.at < removed_end) FUZZ_CHECK(!IsBreak(c));
  }
  const std::vector<Char> new_chars = Chars(after);
  const std::size_t equals = KeyEquals(new_chars, LineStart(new_chars, prefix));
  FUZZ_CHECK(equals != std::string::npos && prefix >= equals);
}

int ModeFromByte(std::uint8_t byte) {
  if (byte == 0x7F) return INT_MAX;
  if (byte == 0x80) return INT_MIN;
  return static_cast<std::int8_t>(byte);
}

}  // namespace
}  // namespace zantu

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace zantu;
  if (size == 0) return 0;
  const int mode = ModeFromByte(data[0]);
  const std::string_view before(reinterpret_cast<const char*>(data + 1), size - 1);
  const std::string file = (ScratchFolder() / kSettingsFileName).string();
  PutFile(file, before);

  try {
    WriteProcMode(file, mode);
  } catch (const SettingsWriteError& error) {
    std::fprintf(stderr, "%s\n", error.what());
    FUZZ_CHECK(!"the write failed");
  }
  const std::string after = GetFile(file);
  FUZZ_CHECK(ReadProcMode(file) == mode);
  CheckOnlyTheKeyLineChanged(before, after);

  WriteProcMode(file, mode);
  FUZZ_CHECK(GetFile(file) == after);

  std::size_t files = 0;
  for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(ScratchFolder())) {
    ++files;
  }
  FUZZ_CHECK(files == 1);
  return 0;
}
