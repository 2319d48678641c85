// CalcForMode on arbitrary names, for every class and for the three modes and
// a few that have no calculator: never a crash, -1 exactly for the empty
// name, otherwise the ID the rule of the mode gives, 0 to 9.
#include <climits>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "fuzz_check.h"
#include "id_calc.h"
#include "id_reference.h"

namespace zantu {
namespace {

constexpr int kModesWithoutCalculator[] = {-1, 3, 7, 100, INT_MIN, INT_MAX};

}  // namespace
}  // namespace zantu

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace zantu;
  const std::string_view name(reinterpret_cast<const char*>(data), size);
  for (int class_index = 0; class_index < kClassCount; ++class_index) {
    for (int mode = 0; mode < kModeCount; ++mode) {
      const std::optional<int> id = CalcForMode(mode, name, class_index);
      FUZZ_CHECK(id.has_value());
      if (name.empty()) {
        FUZZ_CHECK(*id == kNoId);
        continue;
      }
      FUZZ_CHECK(*id >= 0 && *id <= 9);
      FUZZ_CHECK(*id == reference::IdByRule(mode, name, class_index));
    }
    for (int mode : kModesWithoutCalculator) FUZZ_CHECK(!CalcForMode(mode, name, class_index));
  }
  return 0;
}
