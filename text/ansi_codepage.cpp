#include "ansi_codepage.h"

#include <cstddef>

#ifdef ZANTU_CP932_PACKED
#include <array>
#include <cstdint>
#include <memory>
#include <span>
#include <type_traits>
#include <vector>

#include "cp932_encoder.h"
#include "packed.h"
#endif

namespace zantu {
namespace {

#include "cp932_table.inc"

constexpr char16_t kUndefinedDoubleByte = u'\u30FB';
constexpr unsigned char kTrailFirst = 0x40;
constexpr unsigned char kTrailLast = 0xFC;

// The row of kDoubleByte for a lead byte.
constexpr int LeadRow(unsigned char byte) {
  return byte <= 0x9F ? byte - 0x81 : byte - 0xE0 + (0x9F - 0x81 + 1);
}

// The calculators take a name of bytes below 0x80 as its own UTF-16 without
// converting it: none of them is a lead byte, and each stands for itself.
constexpr bool AsciiStandsForItself() {
  for (int byte = 0; byte < 0x80; ++byte) {
    if (IsLeadByte(static_cast<unsigned char>(byte)) || kSingleByte[byte] != byte) return false;
  }
  return true;
}
static_assert(AsciiStandsForItself());

// And each code unit below 0x80 is the byte of the same value.
constexpr bool AsciiEncodesAsItself() {
  for (unsigned unit = 0; unit < 0x80; ++unit) {
    if (kPages[kPageOf[0]][unit] != unit) return false;
  }
  return true;
}
static_assert(AsciiEncodesAsItself());

#ifdef ZANTU_CP932_PACKED
// In the web page the big tables do not come as they are (they were half of
// its WebAssembly, every byte of which the browser reads before the program
// starts): the table of two-byte codes comes packed, as two planes, the low
// bytes of its units, then the high ones, which pack far smaller than the
// units as they lie; the table the other way is made from it and the few
// places where Windows differs. Both are made when a text first needs them:
// a name beyond ASCII.
#include "cp932_packed.inc"

struct Unpacked {
  std::remove_const_t<decltype(kDoubleByte)> double_byte;
  std::array<std::uint16_t, 0x10000> encoded;
};

template <class Table>
void FromPlanes(std::span<const std::uint8_t> packed, Table& table) {
  constexpr std::size_t kUnits = sizeof table / 2;
  const std::vector<std::uint8_t> planes = kit::Unpack(packed, kUnits * 2);
  auto* const units = &table[0][0];
  for (std::size_t i = 0; i < kUnits; ++i) {
    units[i] =
        static_cast<std::remove_reference_t<decltype(*units)>>(planes[i] | planes[kUnits + i] << 8);
  }
}

const Unpacked& Tables() {
  static const std::unique_ptr<const Unpacked> tables = [] {
    auto unpacked = std::make_unique<Unpacked>();
    FromPlanes(kPackedDoubleByte, unpacked->double_byte);
    cp932::DeriveEncoder(kSingleByte, unpacked->double_byte, unpacked->encoded.data());
    for (const auto& [unit, code] : kEncoderExceptions) unpacked->encoded[unit] = code;
    return unpacked;
  }();
  return *tables;
}

char16_t DoubleByte(int row, int column) {
  return Tables().double_byte[row][column];
}

unsigned Encoded(char16_t unit) {
  return Tables().encoded[unit];
}
#else
char16_t DoubleByte(int row, int column) {
  return kDoubleByte[row][column];
}

unsigned Encoded(char16_t unit) {
  return kPages[kPageOf[unit >> 8]][unit & 0xFF];
}
#endif

}  // namespace

std::size_t AnsiToUtf16(std::string_view ansi, char16_t* const start) {
  char16_t* out = start;
  for (std::size_t i = 0; i < ansi.size();) {
    const auto byte = static_cast<unsigned char>(ansi[i]);
    // A lead byte with no partner (at the end, or before a NUL) stands for
    // what the single-byte table gives it.
    if (AnsiCharSize(ansi.substr(i)) == 1) {
      *out++ = kSingleByte[byte];
      ++i;
      continue;
    }
    const auto trail = static_cast<unsigned char>(ansi[i + 1]);
    const bool in_range = trail >= kTrailFirst && trail <= kTrailLast;
    *out++ = in_range ? DoubleByte(LeadRow(byte), trail - kTrailFirst) : kUndefinedDoubleByte;
    i += 2;
  }
  return static_cast<std::size_t>(out - start);
}

std::u16string AnsiToUtf16(std::string_view ansi) {
  // Never more units than bytes: room for all of them at once, so that the
  // loop stores straight into it rather than growing a string one unit at a
  // time, and the string is cut to what was written at the end.
  std::u16string wide(ansi.size(), u'\0');
  wide.resize(AnsiToUtf16(ansi, wide.data()));
  return wide;
}

std::string Utf16ToAnsi(std::u16string_view text) {
  // At most two bytes a unit: room for all of them at once, cut at the end.
  std::string ansi(text.size() * 2, '\0');
  char* out = ansi.data();
  // One code unit at a time, surrogates included: Windows gives each half of
  // a pair, and each lone half, its own default character.
  for (char16_t unit : text) {
    if (unit < 0x80) {
      *out++ = static_cast<char>(unit);
      continue;
    }
    const unsigned code = Encoded(unit);
    if (code > 0xFF) *out++ = static_cast<char>(code >> 8);
    *out++ = static_cast<char>(code & 0xFF);
  }
  ansi.resize(static_cast<std::size_t>(out - ansi.data()));
  return ansi;
}

}  // namespace zantu
