#include "id_calc.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "id_reference.h"

namespace zantu {
namespace {

constexpr int kHumar = 0;
constexpr int kRamarl = 5;  // offset 11
constexpr int kFomar = 8;   // offset 10

struct Example {
  const char* label;
  std::string name;  // code page 932 bytes
  int mode;
  int class_index;
  int expected;
};

// The worked examples, with Japanese names given as their code page 932 bytes.
const Example kExamples[] = {
    {"A", "A", 0, kHumar, 5},
    {"A", "A", 1, kHumar, 5},
    {"A", "A", 1, kRamarl, 6},
    {"A", "A", 2, kHumar, 0},
    {"A", "A", 2, kRamarl, 1},
    {"A offset 10 acts like 0", "A", 1, kFomar, 5},
    {"A offset 10 acts like 0", "A", 2, kFomar, 0},
    {"Abc", "Abc", 0, kHumar, 2},
    {"Abc", "Abc", 1, kHumar, 9},
    {"Abc", "Abc", 1, kRamarl, 0},
    {"Abc", "Abc", 2, kHumar, 7},
    {"Abc", "Abc", 2, kRamarl, 8},
    {"hiragana a", "\x82\xA0", 0, kHumar, 0},
    {"hiragana a", "\x82\xA0", 1, kHumar, 4},
    {"hiragana a", "\x82\xA0", 2, kHumar, 7},
    {"katakana so: trail byte is a backslash", "\x83\x5C", 0, kHumar, 2},
    {"katakana so", "\x83\x5C", 1, kHumar, 7},
    {"katakana so", "\x83\x5C", 2, kHumar, 0},
    {"A then hiragana", "A\x82\xA0", 0, kHumar, 5},
    {"hiragana then A",
     "\x82\xA0"
     "A",
     0, kHumar, 5},
    {"A then hiragana: last char counts", "A\x82\xA0", 1, kHumar, 4},
    {"hiragana then A: last char counts",
     "\x82\xA0"
     "A",
     1, kHumar, 5},
    {"A then hiragana: two runs", "A\x82\xA0", 2, kHumar, 7},
    {"hiragana then A: two runs",
     "\x82\xA0"
     "A",
     2, kHumar, 7},
    {"U+FF91 is narrow", "\xD1", 2, kHumar, 0},
    {"U+FF92 is wide", "\xD2", 2, kHumar, 9},
    {"a and U+FF71 share one narrow run", "a\xB1", 2, kHumar, 5},
    {"one run however long", "aaaa", 2, kHumar, (97 * 4 + 5) % 10},
    {"class ignored in mode 0", "Abc", 0, kRamarl, 2},
};

TEST(CalcForMode, WorkedExamples) {
  for (const Example& e : kExamples) {
    SCOPED_TRACE(testing::Message()
                 << e.label << ", mode " << e.mode << ", class " << job_names[e.class_index]);
    EXPECT_EQ(CalcForMode(e.mode, e.name, e.class_index), e.expected);
  }
}

TEST(CalcForMode, EmptyNameIsNoIdInEveryModeAndClass) {
  for (int mode = 0; mode < kModeCount; ++mode) {
    for (int c = 0; c < kClassCount; ++c) EXPECT_EQ(CalcForMode(mode, "", c), kNoId);
  }
}

TEST(CalcForMode, ModeWithoutCalculatorGivesNothing) {
  for (int mode : {-1, 3, 7, 1 << 30}) {
    EXPECT_FALSE(CalcForMode(mode, "Abc", kHumar).has_value()) << mode;
    EXPECT_FALSE(CalcForMode(mode, "", kHumar).has_value()) << mode;
  }
}

TEST(CharKind, NarrowRangesEndWhereTheGameEndsThem) {
  const std::pair<char16_t, NarrowOrWide> cases[] = {
      {u'\0', kNarrow},     {u'A', kNarrow},    {u'\u00FF', kNarrow}, {u'\u0100', kWide},
      {u'\u3042', kWide},   {u'\uFF60', kWide}, {u'\uFF61', kNarrow}, {u'\uFF71', kNarrow},
      {u'\uFF91', kNarrow}, {u'\uFF92', kWide}, {u'\uFF9F', kWide},   {u'\uFFFF', kWide},
  };
  for (auto [unit, kind] : cases) EXPECT_EQ(CharKind(unit), kind) << std::hex << int(unit);
}

TEST(ResidueSets, EachSetIsThePrintableAsciiOfItsResidue) {
  for (int j = 0; j < kIdCount; ++j) {
    std::string expected;
    for (int c = 0x20; c <= 0x7E; ++c) {
      if (c % 10 == j) expected += static_cast<char>(c);
    }
    EXPECT_EQ(residue_sets[j], expected) << "set " << j;
  }
}

// Mode 0 against the plain rule, byte by byte: printable ASCII adds its code
// modulo 10, every other byte (control, DEL, lead and high bytes) adds nothing.
TEST(CalcByBytes, EverySingleByteAgainstThePlainRule) {
  for (int b = 0; b < 256; ++b) {
    const std::string name(1, static_cast<char>(b));
    const int expected = (b >= 0x20 && b <= 0x7E) ? b % 10 : 0;
    EXPECT_EQ(CalcByBytes(name), expected) << "byte " << b;
    EXPECT_EQ(CalcByBytes("A" + name), (5 + expected) % 10) << "byte " << b;
  }
}

// The calculators skip the conversion for bytes below 0x80, and change how
// they sum and where they convert at some lengths. Every pair and triple of
// these pieces puts an ASCII byte or a NUL right after a lead byte, a lone
// lead or a high byte at either end, and so on; padding moves each of them
// across those lengths.
TEST(CalcForMode, AsciiBesideDoubleBytesAgainstThePlainRules) {
  const std::string pieces[] = {
      "A", "~", "\x82\xA0", "\x83\x5C", "\x81", std::string(1, '\0'), "\xB1", "\x80", "\xFF",
  };
  std::vector<std::string> tails;
  for (const std::string& a : pieces) {
    tails.push_back(a);
    for (const std::string& b : pieces) {
      tails.push_back(a + b);
      for (const std::string& c : pieces) tails.push_back(a + b + c);
    }
  }
  for (std::size_t padding : {0, 1, 254, 255, 256, 257, 258, 600}) {
    const std::string pad(padding, 'a');
    for (const std::string& tail : tails) {
      for (const std::string& name : {pad + tail, tail + pad}) {
        for (int mode = 0; mode < kModeCount; ++mode) {
          for (int class_index : {kHumar, kRamarl}) {
            ASSERT_EQ(CalcForMode(mode, name, class_index),
                      reference::IdByRule(mode, name, class_index))
                << "mode " << mode << ", class " << class_index << ", " << name.size()
                << " bytes ending in " << testing::PrintToString(tail);
          }
        }
      }
    }
  }
}

}  // namespace
}  // namespace zantu
