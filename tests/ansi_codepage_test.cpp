// The code page 932 converter against references that are not ours: on
// Windows the system's own conversion, elsewhere glibc's iconv "CP932". Where
// Windows and glibc part ways, the places are listed below and the converter
// must give what Windows gives.
#include "ansi_codepage.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#ifdef _WIN32
#include <windows.h>
#else
#include <iconv.h>
#endif

namespace zantu {
namespace {

constexpr char16_t kUndefined = u'\u30FB';  // Windows' mark for an unknown double-byte code

bool IsLeadByte(int byte) {
  return (byte >= 0x81 && byte <= 0x9F) || (byte >= 0xE0 && byte <= 0xFC);
}

std::string Bytes(std::initializer_list<int> values) {
  std::string bytes;
  for (int v : values) bytes.push_back(static_cast<char>(v));
  return bytes;
}

std::string Hex(std::string_view bytes) {
  std::string text;
  char cell[8];
  for (char c : bytes) {
    std::snprintf(cell, sizeof cell, "%02X ", static_cast<unsigned char>(c));
    text += cell;
  }
  return text.empty() ? "(none)" : text;
}

std::string Hex(std::u16string_view units) {
  std::string text;
  char cell[8];
  for (char16_t u : units) {
    std::snprintf(cell, sizeof cell, "%04X ", static_cast<unsigned>(u));
    text += cell;
  }
  return text.empty() ? "(none)" : text;
}

// A sweep over tens of thousands of inputs reports its first few mismatches
// rather than one failure line each.
class Mismatches {
 public:
  void Add(const std::string& input, const std::string& got, const std::string& want) {
    if (lines_.size() < 20) lines_.push_back(input + ": got " + got + ", want " + want);
    ++count_;
  }
  void Expect(std::string_view what) const {
    std::string text;
    for (const auto& line : lines_) text += "\n  " + line;
    EXPECT_EQ(count_, 0) << what << text;
  }

 private:
  std::vector<std::string> lines_;
  int count_ = 0;
};

void Compare(Mismatches& out, std::string_view bytes, const std::u16string& want) {
  const std::u16string got = AnsiToUtf16(bytes);
  if (got != want) out.Add(Hex(bytes), Hex(got), Hex(want));
}

void Compare(Mismatches& out, std::u16string_view units, const std::string& want) {
  const std::string got = Utf16ToAnsi(units);
  if (got != want) out.Add(Hex(units), Hex(got), Hex(want));
}

// What Windows does with input that has no character of its own. Observed
// with the system's converter; the Windows build checks these against it too.
struct BytesCase {
  const char* name;
  std::string bytes;
  std::u16string units;
};
const BytesCase kBytesCases[] = {
    {"hiragana", Bytes({0x82, 0xA0}), u"\u3042"},
    {"trail byte that is a backslash", Bytes({0x83, 0x5C}), u"\u30BD"},
    {"user-defined area starts at U+E000", Bytes({0xF0, 0x40}), u"\uE000"},
    {"user-defined area ends at U+E757", Bytes({0xF9, 0xFC}), u"\uE757"},
    {"NEC extension", Bytes({0x87, 0x40}), u"\u2460"},
    {"IBM extension", Bytes({0xFA, 0x40}), u"\u2170"},
    {"bad trail byte is swallowed", Bytes({0x81, 0x20, 0x41}), u"\u30FB\u0041"},
    {"DEL as trail byte is swallowed", Bytes({0x81, 0x7F, 0x41}), u"\u30FB\u0041"},
    {"lead byte as trail byte is swallowed", Bytes({0x81, 0x81, 0x40}), u"\uFF1D\u0040"},
    {"NUL after a lead byte is kept", Bytes({0x81, 0x00, 0x41}),
     std::u16string{kUndefined, 0, u'A'}},
    {"undefined pair", Bytes({0x85, 0x40, 0x41}), u"\u30FB\u0041"},
    {"lone lead byte at the end", Bytes({0x41, 0x82, 0xA0, 0x82}), u"\u0041\u3042\u30FB"},
};

struct UnitsCase {
  const char* name;
  std::u16string units;
  std::string bytes;
};
const UnitsCase kUnitsCases[] = {
    {"surrogate pair gives one default each", u"\U0001F600A", "??A"},
    {"lone high surrogate", std::u16string{0xD800, u'A'}, "?A"},
    {"lone low surrogate", std::u16string{0xDC00, u'A'}, "?A"},
    {"two high surrogates", std::u16string{0xD800, 0xD800, u'A'}, "??A"},
    {"surrogate halves apart", std::u16string{u'A', 0xD83D, 0x3042, 0xDE00, 0x00A5},
     "A?\x82\xA0?\x5C"},
};

TEST(AnsiCodePage, KnownWindowsAnswers) {
  for (const auto& c : kBytesCases) EXPECT_EQ(Hex(AnsiToUtf16(c.bytes)), Hex(c.units)) << c.name;
  for (const auto& c : kUnitsCases) EXPECT_EQ(Hex(Utf16ToAnsi(c.units)), Hex(c.bytes)) << c.name;
}

TEST(AnsiCodePage, EmptyText) {
  EXPECT_EQ(AnsiToUtf16(""), u"");
  EXPECT_EQ(Utf16ToAnsi(u""), "");
}

// Every character the code page holds comes back from a round trip: each
// code unit that some byte sequence gives, and each byte sequence's meaning
// (a character with two codes comes back under the one Windows prefers).
TEST(AnsiCodePage, RoundTrip) {
  Mismatches units_lost, bytes_lost;
  std::vector<bool> represented(0x10000);
  auto check_bytes = [&](const std::string& bytes) {
    const std::u16string units = AnsiToUtf16(bytes);
    if (units.size() != 1 || (units[0] == kUndefined && bytes != "\x81\x45")) return;
    represented[units[0]] = true;
    Compare(bytes_lost, Utf16ToAnsi(units), units);
  };
  for (int b = 0; b < 0x100; ++b) {
    if (!IsLeadByte(b)) check_bytes(Bytes({b}));
  }
  for (int lead = 0; lead < 0x100; ++lead) {
    if (!IsLeadByte(lead)) continue;
    for (int trail = 0; trail < 0x100; ++trail) check_bytes(Bytes({lead, trail}));
  }
  int count = 0;
  for (int u = 0; u < 0x10000; ++u) {
    if (!represented[u]) continue;
    ++count;
    const std::u16string unit(1, static_cast<char16_t>(u));
    const std::u16string back = AnsiToUtf16(Utf16ToAnsi(unit));
    if (back != unit) units_lost.Add(Hex(unit), Hex(back), Hex(unit));
  }
  units_lost.Expect("characters lost in UTF-16 -> 932 -> UTF-16");
  bytes_lost.Expect("characters changed in 932 -> UTF-16 -> 932 -> UTF-16");
  // Single bytes, JIS X 0208, the NEC and IBM extensions and the user area.
  EXPECT_GT(count, 9000);
}

// Every code as the table holds it: the one truth, which the web page carries
// packed and unpacks on first use, and which ASCII bypasses.
namespace table {
#include "cp932_table.inc"
}

TEST(AnsiCodePage, EveryCodeAsTheTableHoldsIt) {
  Mismatches bytes_wrong, units_wrong;
  for (int lead = 0x81; lead <= 0xFC; ++lead) {
    if (!IsLeadByte(lead)) continue;
    const int row = lead <= 0x9F ? lead - 0x81 : lead - 0xE0 + (0x9F - 0x81 + 1);
    for (int trail = 0x40; trail <= 0xFC; ++trail) {
      const std::string bytes = Bytes({lead, trail});
      const std::u16string want(1, table::kDoubleByte[row][trail - 0x40]);
      const std::u16string got = AnsiToUtf16(bytes);
      if (got != want) bytes_wrong.Add(Hex(bytes), Hex(got), Hex(want));
    }
  }
  for (int u = 0; u < 0x10000; ++u) {
    const unsigned code = table::kPages[table::kPageOf[u >> 8]][u & 0xFF];
    const std::string want =
        code > 0xFF ? Bytes({static_cast<int>(code >> 8), static_cast<int>(code & 0xFF)})
                    : Bytes({static_cast<int>(code)});
    const std::u16string unit(1, static_cast<char16_t>(u));
    const std::string got = Utf16ToAnsi(unit);
    if (got != want) units_wrong.Add(Hex(unit), Hex(got), Hex(want));
  }
  bytes_wrong.Expect("byte pairs");
  units_wrong.Expect("code units");
}

#ifdef _WIN32

std::u16string SystemToUtf16(std::string_view bytes) {
  wchar_t out[16];
  const int n = MultiByteToWideChar(932, 0, bytes.data(), static_cast<int>(bytes.size()), out, 16);
  return std::u16string(reinterpret_cast<const char16_t*>(out), n > 0 ? n : 0);
}

std::string SystemToAnsi(std::u16string_view units) {
  char out[32];
  const int n =
      WideCharToMultiByte(932, 0, reinterpret_cast<const wchar_t*>(units.data()),
                          static_cast<int>(units.size()), out, sizeof out, nullptr, nullptr);
  return std::string(out, n > 0 ? n : 0);
}

TEST(AnsiCodePageOnWindows, EveryByteAndPairAsTheSystemConvertsIt) {
  Mismatches out;
  for (int b = 0; b < 0x100; ++b) Compare(out, Bytes({b}), SystemToUtf16(Bytes({b})));
  for (int first = 0; first < 0x100; ++first) {
    for (int second = 0; second < 0x100; ++second) {
      const std::string pair = Bytes({first, second});
      Compare(out, pair, SystemToUtf16(pair));
    }
  }
  for (const auto& c : kBytesCases) Compare(out, c.bytes, SystemToUtf16(c.bytes));
  out.Expect("differences from MultiByteToWideChar(932)");
}

TEST(AnsiCodePageOnWindows, EveryCodeUnitAsTheSystemConvertsIt) {
  Mismatches out;
  for (int u = 0; u < 0x10000; ++u) {
    const std::u16string unit(1, static_cast<char16_t>(u));
    Compare(out, unit, SystemToAnsi(unit));
  }
  for (const auto& c : kUnitsCases) Compare(out, c.units, SystemToAnsi(c.units));
  out.Expect("differences from WideCharToMultiByte(932)");
}

#else

bool IsTrailByte(int byte) {
  return byte >= 0x40 && byte <= 0xFC && byte != 0x7F;
}

// glibc answers nullopt where it refuses the input.
class Iconv {
 public:
  Iconv(const char* to, const char* from) : cd_(iconv_open(to, from)) {}
  ~Iconv() {
    if (ok()) iconv_close(cd_);
  }
  Iconv(const Iconv&) = delete;
  Iconv& operator=(const Iconv&) = delete;
  bool ok() const { return cd_ != reinterpret_cast<iconv_t>(-1); }

  std::optional<std::string> Convert(std::string_view input) const {
    iconv(cd_, nullptr, nullptr, nullptr, nullptr);
    std::string in(input);
    char out[64];
    char* in_ptr = in.data();
    char* out_ptr = out;
    size_t in_left = in.size(), out_left = sizeof out;
    if (iconv(cd_, &in_ptr, &in_left, &out_ptr, &out_left) == static_cast<size_t>(-1)) {
      return std::nullopt;
    }
    return std::string(out, out_ptr);
  }

 private:
  iconv_t cd_;
};

std::optional<std::u16string> ReferenceToUtf16(const Iconv& cd, std::string_view bytes) {
  const auto le = cd.Convert(bytes);
  if (!le) return std::nullopt;
  std::u16string units;
  for (size_t i = 0; i + 1 < le->size(); i += 2) {
    units.push_back(static_cast<char16_t>(static_cast<unsigned char>((*le)[i]) |
                                          static_cast<unsigned char>((*le)[i + 1]) << 8));
  }
  return units;
}

std::optional<std::string> ReferenceToAnsi(const Iconv& cd, char16_t unit) {
  const char le[2] = {static_cast<char>(unit & 0xFF), static_cast<char>(unit >> 8)};
  return cd.Convert(std::string_view(le, 2));
}

// Single bytes that Windows gives a character and glibc refuses. Windows
// keeps them so that any byte survives a round trip: 0x80 as U+0080, the
// other three as private-use characters.
struct SingleByteDifference {
  int byte;
  char16_t unit;
};
constexpr SingleByteDifference kSingleByteDifferences[] = {
    {0x80, 0x0080}, {0xA0, 0xF8F0}, {0xFD, 0xF8F1}, {0xFE, 0xF8F2}, {0xFF, 0xF8F3},
};

// Pairs of a lead byte and a good trail byte that the code page leaves
// undefined: glibc refuses them, Windows gives U+30FB. Inclusive ranges of
// two-byte codes, counting only good trail bytes.
struct CodeRange {
  int first, last;
};
constexpr CodeRange kUndefinedPairs[] = {
    {0x81AD, 0x81B7}, {0x81C0, 0x81C7}, {0x81CF, 0x81D9}, {0x81E9, 0x81EF}, {0x81F8, 0x81FB},
    {0x8240, 0x824E}, {0x8259, 0x825F}, {0x827A, 0x8280}, {0x829B, 0x829E}, {0x82F2, 0x82FC},
    {0x8397, 0x839E}, {0x83B7, 0x83BE}, {0x83D7, 0x83FC}, {0x8461, 0x846F}, {0x8492, 0x849E},
    {0x84BF, 0x86FC}, {0x875E, 0x875E}, {0x8776, 0x877D}, {0x879D, 0x889E}, {0x9873, 0x989E},
    {0xEAA5, 0xECFC}, {0xEEED, 0xEEEE}, {0xEF40, 0xEFFC}, {0xFC4C, 0xFCFC},
};

bool IsUndefinedPair(int lead, int trail) {
  const int code = lead << 8 | trail;
  for (const auto& r : kUndefinedPairs) {
    if (code >= r.first && code <= r.last) return true;
  }
  return false;
}

// Code units where the two part ways in UTF-16 -> 932.
struct UnitDifference {
  char16_t unit;
  std::string_view bytes;
};
// The five characters Windows gives to the single bytes above, which glibc
// refuses the other way too.
constexpr UnitDifference kSingleByteUnits[] = {
    {0x0080, "\x80"}, {0xF8F0, "\xA0"}, {0xF8F1, "\xFD"}, {0xF8F2, "\xFE"}, {0xF8F3, "\xFF"},
};
// Windows' best-fit mappings that glibc lacks: Latin-1 letters lose their
// accents, a few signs take a look-alike, and U+3094 takes its katakana.
constexpr UnitDifference kBestFit[] = {
    {0x00A1, "\x21"},     {0x00A6, "\x7C"}, {0x00A9, "\x63"},     {0x00AA, "\x61"},
    {0x00AB, "\x81\xE1"}, {0x00AD, "\x2D"}, {0x00AE, "\x52"},     {0x00AF, "\x81\x50"},
    {0x00B2, "\x32"},     {0x00B3, "\x33"}, {0x00B5, "\x83\xCA"}, {0x00B7, "\x81\x45"},
    {0x00B8, "\x81\x43"}, {0x00B9, "\x31"}, {0x00BA, "\x6F"},     {0x00BB, "\x81\xE2"},
    {0x00C0, "\x41"},     {0x00C1, "\x41"}, {0x00C2, "\x41"},     {0x00C3, "\x41"},
    {0x00C4, "\x41"},     {0x00C5, "\x41"}, {0x00C6, "\x41"},     {0x00C7, "\x43"},
    {0x00C8, "\x45"},     {0x00C9, "\x45"}, {0x00CA, "\x45"},     {0x00CB, "\x45"},
    {0x00CC, "\x49"},     {0x00CD, "\x49"}, {0x00CE, "\x49"},     {0x00CF, "\x49"},
    {0x00D0, "\x44"},     {0x00D1, "\x4E"}, {0x00D2, "\x4F"},     {0x00D3, "\x4F"},
    {0x00D4, "\x4F"},     {0x00D5, "\x4F"}, {0x00D6, "\x4F"},     {0x00D8, "\x4F"},
    {0x00D9, "\x55"},     {0x00DA, "\x55"}, {0x00DB, "\x55"},     {0x00DC, "\x55"},
    {0x00DD, "\x59"},     {0x00DE, "\x54"}, {0x00DF, "\x73"},     {0x00E0, "\x61"},
    {0x00E1, "\x61"},     {0x00E2, "\x61"}, {0x00E3, "\x61"},     {0x00E4, "\x61"},
    {0x00E5, "\x61"},     {0x00E6, "\x61"}, {0x00E7, "\x63"},     {0x00E8, "\x65"},
    {0x00E9, "\x65"},     {0x00EA, "\x65"}, {0x00EB, "\x65"},     {0x00EC, "\x69"},
    {0x00ED, "\x69"},     {0x00EE, "\x69"}, {0x00EF, "\x69"},     {0x00F0, "\x64"},
    {0x00F1, "\x6E"},     {0x00F2, "\x6F"}, {0x00F3, "\x6F"},     {0x00F4, "\x6F"},
    {0x00F5, "\x6F"},     {0x00F6, "\x6F"}, {0x00F8, "\x6F"},     {0x00F9, "\x75"},
    {0x00FA, "\x75"},     {0x00FB, "\x75"}, {0x00FC, "\x75"},     {0x00FD, "\x79"},
    {0x00FE, "\x74"},     {0x00FF, "\x79"}, {0x3094, "\x83\x94"},
};
// glibc maps these JIS-style characters one way onto codes that Windows reads
// as U+2015, U+2225, U+FF5E, U+FF0D and U+FFE3; Windows refuses them.
constexpr UnitDifference kJisOneWay[] = {
    {0x2014, "?"}, {0x2016, "?"}, {0x203E, "?"}, {0x2212, "?"}, {0x301C, "?"},
};

TEST(AnsiCodePageAgainstIconv, EverySingleByte) {
  const Iconv cd("UTF-16LE", "CP932");
  ASSERT_TRUE(cd.ok()) << "glibc has no CP932 converter";
  Mismatches out, stale;
  for (int b = 0; b < 0x100; ++b) {
    const std::string byte = Bytes({b});
    const auto reference = ReferenceToUtf16(cd, byte);
    std::optional<std::u16string> windows;
    for (const auto& d : kSingleByteDifferences) {
      if (d.byte == b) windows = std::u16string(1, d.unit);
    }
    // glibc waits for a trail byte that never comes; Windows marks it unknown.
    if (IsLeadByte(b)) windows = std::u16string(1, kUndefined);
    if (!windows) {
      Compare(out, byte, reference.value_or(u"(refused)"));
      continue;
    }
    if (reference == windows) stale.Add(Hex(byte), "agreement", "a difference");
    Compare(out, byte, *windows);
  }
  out.Expect("single bytes");
  stale.Expect("places listed as differences where glibc agrees");
}

TEST(AnsiCodePageAgainstIconv, EveryTwoByteSequence) {
  const Iconv cd("UTF-16LE", "CP932");
  ASSERT_TRUE(cd.ok()) << "glibc has no CP932 converter";
  Mismatches out, stale;
  for (int first = 0; first < 0x100; ++first) {
    for (int second = 0; second < 0x100; ++second) {
      const std::string pair = Bytes({first, second});
      if (!IsLeadByte(first)) {
        // No pair: each byte stands for itself, as checked byte by byte.
        Compare(out, pair, AnsiToUtf16(Bytes({first})) + AnsiToUtf16(Bytes({second})));
        continue;
      }
      const auto reference = ReferenceToUtf16(cd, pair);
      std::optional<std::u16string> windows;
      // A bad trail byte (glibc refuses the pair) goes with its lead byte
      // into one unknown mark, except a NUL, which Windows keeps.
      if (second == 0) {
        windows = std::u16string{kUndefined, 0};
      } else if (!IsTrailByte(second) || IsUndefinedPair(first, second)) {
        windows = std::u16string(1, kUndefined);
      }
      if (!windows) {
        Compare(out, pair, reference.value_or(u"(refused)"));
        continue;
      }
      if (reference) stale.Add(Hex(pair), Hex(*reference), "(refused)");
      Compare(out, pair, *windows);
    }
  }
  out.Expect("two-byte sequences");
  stale.Expect("places listed as differences where glibc agrees");
}

TEST(AnsiCodePageAgainstIconv, EveryCodeUnit) {
  const Iconv cd("CP932", "UTF-16LE");
  ASSERT_TRUE(cd.ok()) << "glibc has no CP932 converter";
  std::vector<std::optional<std::string> > windows(0x10000);
  for (const auto& d : kSingleByteUnits) windows[d.unit] = std::string(d.bytes);
  for (const auto& d : kBestFit) windows[d.unit] = std::string(d.bytes);
  for (const auto& d : kJisOneWay) windows[d.unit] = std::string(d.bytes);
  Mismatches out, stale;
  for (int u = 0; u < 0x10000; ++u) {
    const std::u16string unit(1, static_cast<char16_t>(u));
    const auto reference = ReferenceToAnsi(cd, unit[0]);
    if (!windows[u]) {
      // Where glibc has no mapping, Windows falls back to its default "?".
      Compare(out, unit, reference.value_or("?"));
      continue;
    }
    if (reference == windows[u]) stale.Add(Hex(unit), "agreement", "a difference");
    Compare(out, unit, *windows[u]);
  }
  out.Expect("code units");
  stale.Expect("places listed as differences where glibc agrees");
}

#endif

}  // namespace
}  // namespace zantu
