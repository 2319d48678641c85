#include "calc/ansi_codepage.h"

#include <cstddef>

namespace zantu {
namespace {

#include "calc/cp932_table.inc"

constexpr char16_t kUndefinedDoubleByte = u'\u30FB';
constexpr unsigned char kTrailFirst = 0x40;
constexpr unsigned char kTrailLast = 0xFC;

// The row of kDoubleByte for a lead byte, or -1 when the byte stands alone.
constexpr int LeadRow(unsigned char byte) {
  if (byte >= 0x81 && byte <= 0x9F) return byte - 0x81;
  if (byte >= 0xE0 && byte <= 0xFC) return byte - 0xE0 + (0x9F - 0x81 + 1);
  return -1;
}

}  // namespace

std::u16string AnsiToUtf16(std::string_view ansi) {
  std::u16string wide;
  wide.reserve(ansi.size());
  for (std::size_t i = 0; i < ansi.size(); ++i) {
    const auto byte = static_cast<unsigned char>(ansi[i]);
    const int row = LeadRow(byte);
    if (row < 0) {
      wide.push_back(kSingleByte[byte]);
      continue;
    }
    // Windows swallows any byte after a lead byte except a NUL, which it
    // keeps as a character of its own; a lead byte with no such partner
    // becomes the undefined mark.
    const auto trail = i + 1 < ansi.size() ? static_cast<unsigned char>(ansi[i + 1]) : 0;
    if (trail == 0) {
      wide.push_back(kSingleByte[byte]);
      continue;
    }
    ++i;
    const bool in_range = trail >= kTrailFirst && trail <= kTrailLast;
    wide.push_back(in_range ? kDoubleByte[row][trail - kTrailFirst] : kUndefinedDoubleByte);
  }
  return wide;
}

std::string Utf16ToAnsi(std::u16string_view text) {
  std::string ansi;
  ansi.reserve(text.size() * 2);
  // One code unit at a time, surrogates included: Windows gives each half of
  // a pair, and each lone half, its own default character.
  for (char16_t unit : text) {
    const unsigned code = kPages[kPageOf[unit >> 8]][unit & 0xFF];
    if (code > 0xFF) ansi.push_back(static_cast<char>(code >> 8));
    ansi.push_back(static_cast<char>(code & 0xFF));
  }
  return ansi;
}

}  // namespace zantu
