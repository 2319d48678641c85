// A name of a megabyte, pasted in, in every mode and class: an ID from 0 to
// 9 and the same one that sums without any limit give. (Run it under the
// sanitizers too: a sum that overflowed would be caught there.)
#include <gtest/gtest.h>

#include <cctype>
#include <cstdint>
#include <string>

#include "id_calc.h"
#include "id_reference.h"

namespace zantu {
namespace {

constexpr std::size_t kMegabyte = 1 << 20;

std::string Repeat(const std::string& piece) {
  std::string name;
  while (name.size() + piece.size() <= kMegabyte) name += piece;
  return name;
}

struct LongName {
  const char* name;
  std::string text;
};

// Wide characters with large codes, runs that change kind at every
// character, and every byte value there is.
std::string EveryByte() {
  std::string bytes;
  for (int b = 1; b < 256; ++b) bytes.push_back(static_cast<char>(b));
  return Repeat(bytes);
}

const LongName kNames[] = {
    {"letters", Repeat("A")},
    {"kanji", Repeat("\x88\x9f")},
    {"private use area", Repeat("\xf9\xfc")},
    {"half-width katakana", Repeat("\xb1\xdf")},
    {"a kind change at every character", Repeat("a\x88\x9f")},
    {"every byte", EveryByte()},
};

class LongNameTest : public ::testing::TestWithParam<LongName> {};

TEST_P(LongNameTest, EveryModeAndClassGivesAnId) {
  const std::string& name = GetParam().text;
  ASSERT_GT(name.size(), kMegabyte - 256);
  for (int class_index = 0; class_index < kClassCount; ++class_index) {
    for (int mode = 0; mode < kModeCount; ++mode) {
      const std::optional<int> id = CalcForMode(mode, name, class_index);
      ASSERT_TRUE(id.has_value());
      EXPECT_GE(*id, 0);
      EXPECT_LE(*id, 9);
      EXPECT_EQ(*id, reference::IdByRule(mode, name, class_index)) << "mode " << mode;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Megabyte, LongNameTest, ::testing::ValuesIn(kNames), [](const auto& info) {
  std::string name = info.param.name;
  for (char& c : name) {
    if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
  }
  return name;
});

}  // namespace
}  // namespace zantu
