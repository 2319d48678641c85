// The ID rules worked out plainly from the whole converted name: 64-bit sums,
// none of the calculators' shortcuts, and the character kinds written out
// anew. The unit tests, the long-name test and the calculator fuzzer check
// the calculators against it.
#pragma once

#include <cstdint>
#include <string_view>

#include "ansi_codepage.h"
#include "id_calc.h"

namespace zantu::reference {

inline int IdByRule(int mode, std::string_view name, int class_index) {
  if (name.empty()) return kNoId;
  std::int64_t total = 0;
  if (mode == 0) {
    for (char c : name) {
      const int byte = static_cast<unsigned char>(c);
      if (byte >= 0x20 && byte <= 0x7E) total += byte % 10;
    }
    return static_cast<int>(total % 10);
  }
  const std::u16string units = AnsiToUtf16(name);
  total = job_offsets[class_index];
  if (mode == 1) return static_cast<int>((total + units.back()) % 10);
  int previous = -1;
  for (char16_t unit : units) {
    const int kind = unit < 0x100 || (unit >= 0xFF61 && unit <= 0xFF91) ? 0 : 1;
    total += unit;
    if (kind != previous) total += kind == 0 ? 5 : 3;
    previous = kind;
  }
  return static_cast<int>(total % 10);
}

}  // namespace zantu::reference
