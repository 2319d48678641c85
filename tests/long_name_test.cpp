// A name of a megabyte, pasted in, in every mode and class: an ID from 0 to
// 9 and the same one that sums without any limit give. (Run it under the
// sanitizers too: a sum that overflowed would be caught there.)
#include <gtest/gtest.h>

#include <cctype>
#include <cstdint>
#include <string>

#include "calc/ansi_codepage.h"
#include "calc/id_calc.h"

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

// The rules of modes 1 and 2 with sums far beyond 32 bits.
std::int64_t Reference(int mode, const std::string& name, int class_index) {
  const std::u16string units = AnsiToUtf16(name);
  if (mode == 1) return (units.back() + job_offsets[class_index]) % 10;
  std::int64_t total = job_offsets[class_index];
  int previous = -1;
  for (char16_t unit : units) {
    const int kind = CharKind(unit);
    total += unit + (kind == previous ? 0 : kind == kNarrow ? 5 : 3);
    previous = kind;
  }
  return total % 10;
}

class LongNameTest : public ::testing::TestWithParam<LongName> {};

TEST_P(LongNameTest, EveryModeAndClassGivesAnId) {
  const std::string& name = GetParam().text;
  ASSERT_GT(name.size(), kMegabyte - 256);
  std::int64_t bytes_total = 0;
  for (char c : name) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte >= 0x20 && byte <= 0x7E) bytes_total += byte % 10;
  }
  for (int class_index = 0; class_index < kClassCount; ++class_index) {
    EXPECT_EQ(CalcForMode(0, name, class_index), bytes_total % 10);
    for (int mode : {1, 2}) {
      const std::optional<int> id = CalcForMode(mode, name, class_index);
      ASSERT_TRUE(id.has_value());
      EXPECT_GE(*id, 0);
      EXPECT_LE(*id, 9);
      EXPECT_EQ(*id, Reference(mode, name, class_index)) << "mode " << mode;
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
