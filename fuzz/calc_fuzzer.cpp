// CalcForMode on arbitrary names, for every class and for the three modes and
// a few that have no calculator: never a crash, -1 exactly for the empty
// name, otherwise the ID the rule of the mode gives, 0 to 9.
#include <climits>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "calc/ansi_codepage.h"
#include "calc/id_calc.h"
#include "fuzz/fuzz_check.h"

namespace zantu {
namespace {

// The three rules written out from their description, with 64-bit sums and
// none of the calculators' shortcuts.
int ReferenceByBytes(std::string_view name) {
  std::int64_t total = 0;
  for (char c : name) {
    const int byte = static_cast<unsigned char>(c);
    if (byte >= 0x20 && byte <= 0x7E) total += byte % 10;
  }
  return static_cast<int>(total % 10);
}

int ReferenceByLastChar(std::string_view name, int class_index) {
  return static_cast<int>((AnsiToUtf16(name).back() + job_offsets[class_index]) % 10);
}

int ReferenceByCharSum(std::string_view name, int class_index) {
  std::int64_t total = job_offsets[class_index];
  int previous = -1;
  for (char16_t unit : AnsiToUtf16(name)) {
    const int kind = unit < 0x100 || (unit >= 0xFF61 && unit <= 0xFF91) ? 0 : 1;
    total += unit;
    if (kind != previous) total += kind == 0 ? 5 : 3;
    previous = kind;
  }
  return static_cast<int>(total % 10);
}

constexpr int kModesWithoutCalculator[] = {-1, 3, 7, 100, INT_MIN, INT_MAX};

}  // namespace
}  // namespace zantu

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace zantu;
  const std::string_view name(reinterpret_cast<const char*>(data), size);
  for (int class_index = 0; class_index < kClassCount; ++class_index) {
    for (int mode = 0; mode <= 2; ++mode) {
      const std::optional<int> id = CalcForMode(mode, name, class_index);
      FUZZ_CHECK(id.has_value());
      if (name.empty()) {
        FUZZ_CHECK(*id == kNoId);
        continue;
      }
      FUZZ_CHECK(*id >= 0 && *id <= 9);
      const int expected = mode == 0   ? ReferenceByBytes(name)
                           : mode == 1 ? ReferenceByLastChar(name, class_index)
                                       : ReferenceByCharSum(name, class_index);
      FUZZ_CHECK(*id == expected);
    }
    for (int mode : kModesWithoutCalculator) FUZZ_CHECK(!CalcForMode(mode, name, class_index));
  }
  return 0;
}
