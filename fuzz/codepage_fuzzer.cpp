// The code page 932 converter both ways, on arbitrary bytes and arbitrary
// UTF-16: never a crash, every character as the table gives it, and every
// character the code page has back unchanged after a round trip.
#include <bitset>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "ansi_codepage.h"
#include "fuzz_check.h"

namespace zantu {
namespace {

namespace table {
#include "cp932_table.inc"
}  // namespace table

// The decoder written out once more, as plainly as it can be: first decide
// where the character ends, then look it up.
std::u16string ReferenceDecode(std::string_view ansi) {
  std::u16string out;
  std::size_t i = 0;
  while (i < ansi.size()) {
    const unsigned lead = static_cast<unsigned char>(ansi[i]);
    const bool is_lead = (lead >= 0x81 && lead <= 0x9F) || (lead >= 0xE0 && lead <= 0xFC);
    const bool has_trail = i + 1 < ansi.size() && ansi[i + 1] != '\0';
    if (is_lead && has_trail) {
      const unsigned trail = static_cast<unsigned char>(ansi[i + 1]);
      const unsigned row = lead <= 0x9F ? lead - 0x81 : lead - 0xE0 + 31;
      if (trail >= 0x40 && trail <= 0xFC) {
        out.push_back(table::kDoubleByte[row][trail - 0x40]);
      } else {
        out.push_back(u'\u30FB');
      }
      i += 2;
    } else {
      out.push_back(table::kSingleByte[lead]);
      i += 1;
    }
  }
  return out;
}

// Every UTF-16 code unit that some byte or byte pair of the code page gives.
std::bitset<0x10000> represented;

void CheckEveryCharacter() {
  std::string bytes;
  for (unsigned first = 0; first < 0x100; ++first) {
    bytes.assign(1, static_cast<char>(first));
    for (char16_t unit : ReferenceDecode(bytes)) represented.set(unit);
    for (unsigned second = 1; second < 0x100; ++second) {
      bytes.assign({static_cast<char>(first), static_cast<char>(second)});
      const std::u16string units = ReferenceDecode(bytes);
      FUZZ_CHECK(AnsiToUtf16(bytes) == units);
      for (char16_t unit : units) represented.set(unit);
    }
  }
  for (unsigned code = 0; code < 0x10000; ++code) {
    const char16_t unit = static_cast<char16_t>(code);
    const std::string ansi = Utf16ToAnsi(std::u16string_view(&unit, 1));
    FUZZ_CHECK(ansi.size() == 1 || ansi.size() == 2);
    const std::u16string back = AnsiToUtf16(ansi);
    FUZZ_CHECK(back.size() == 1);
    // Characters the code page lacks come back as a stand-in it has.
    FUZZ_CHECK(represented[code] ? back[0] == unit : represented[back[0]]);
  }
}

void CheckBytes(std::string_view ansi) {
  const std::u16string wide = AnsiToUtf16(ansi);
  FUZZ_CHECK(wide == ReferenceDecode(ansi));
  FUZZ_CHECK(wide.size() <= ansi.size() && 2 * wide.size() >= ansi.size());
  // What came out of the decoder is made of characters the code page has,
  // so it survives the trip back and forth.
  const std::string again = Utf16ToAnsi(wide);
  FUZZ_CHECK(AnsiToUtf16(again) == wide);
  FUZZ_CHECK(Utf16ToAnsi(AnsiToUtf16(again)) == again);
}

void CheckUnits(std::u16string_view text) {
  const std::string ansi = Utf16ToAnsi(text);
  FUZZ_CHECK(ansi.size() >= text.size() && ansi.size() <= 2 * text.size());
  // Each unit becomes one character of its own: none swallows the next.
  const std::u16string back = AnsiToUtf16(ansi);
  FUZZ_CHECK(back.size() == text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    FUZZ_CHECK(represented[text[i]] ? back[i] == text[i] : represented[back[i]]);
  }
  FUZZ_CHECK(Utf16ToAnsi(back) == ansi);
}

}  // namespace
}  // namespace zantu

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  zantu::CheckEveryCharacter();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  zantu::CheckBytes(bytes);
  std::u16string units;
  for (std::size_t i = 0; i + 1 < size; i += 2) {
    units.push_back(static_cast<char16_t>(data[i] | (data[i + 1] << 8)));
  }
  zantu::CheckUnits(units);
  return 0;
}
