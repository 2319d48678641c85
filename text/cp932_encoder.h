// UTF-16 to code page 932 as the tables the other way give it: each code unit
// goes to the first code, in the order of the codes, that stands for it, and
// a unit that no code stands for goes to "?". Windows differs from that for a
// few hundred units (of a character with two codes it gives the later one
// for some, and a look-alike for a few characters it has no code for); those
// are listed beside it. The web page builds its table so at first use, from
// the one table it carries, rather than carrying both.
#pragma once

#include <cstdint>

namespace zantu::cp932 {

// `units` has room for 0x10000 codes, one for each code unit; a code above
// 0xFF is a lead and trail byte pair, any other a single byte.
template <class Single, class Double>
void DeriveEncoder(const Single& single_byte, const Double& double_byte, std::uint16_t* units) {
  constexpr char16_t kUndefined = u'\u30FB';
  constexpr std::uint16_t kKatakanaMiddleDot = 0x8145;  // the one code that truly means U+30FB
  for (int unit = 0; unit < 0x10000; ++unit) units[unit] = '?';
  // From the last code to the first, so that the first code of a unit stays.
  constexpr int kRows = sizeof double_byte / sizeof double_byte[0];
  constexpr int kTrails = sizeof double_byte[0] / sizeof double_byte[0][0];
  for (int row = kRows - 1; row >= 0; --row) {
    const int lead = row <= 0x9F - 0x81 ? 0x81 + row : 0xE0 + row - (0x9F - 0x81 + 1);
    for (int trail = kTrails - 1; trail >= 0; --trail) {
      const auto code = static_cast<std::uint16_t>(lead << 8 | (0x40 + trail));
      const char16_t unit = double_byte[row][trail];
      if (unit != kUndefined || code == kKatakanaMiddleDot) units[unit] = code;
    }
  }
  for (int byte = 0xFF; byte >= 0; --byte) {
    const bool lead = (byte >= 0x81 && byte <= 0x9F) || (byte >= 0xE0 && byte <= 0xFC);
    if (!lead) units[single_byte[byte]] = static_cast<std::uint16_t>(byte);
  }
}

}  // namespace zantu::cp932
