// Character ID calculators: a character's name (and, in modes 1 and 2, its
// class) in, one of ten IDs out. The name is in code page 932 on every
// system, as the edit boxes of all front ends give it.
#pragma once

#include <array>
#include <optional>
#include <string_view>

namespace zantu {

inline constexpr int kNoId = -1;

// The calculation modes are 0 to kModeCount - 1; any other value, which only
// a hand-edited settings file can give, has no calculator.
inline constexpr int kModeCount = 3;
inline constexpr bool IsCalcMode(int mode) {
  return mode >= 0 && mode < kModeCount;
}
inline constexpr int kIdCount = 10;
inline constexpr int kClassCount = 12;

inline constexpr std::array<std::string_view, kIdCount> id_names = {
    "VIRIDIA", "GREENNILL", "SKYLY", "BLUEFULL",   "PURPLENUM",
    "PINKAL",  "REDRIA",    "ORAN",  "YELLOWBOZE", "WHITILL",
};

inline constexpr std::array<std::string_view, kClassCount> job_names = {
    "HUmar",  "HUnewearl", "HUcast", "HUcaseal", "RAmar",  "RAmarl",
    "RAcast", "RAcaseal",  "FOmar",  "FOmarl",   "FOnewm", "FOnewearl",
};

// 10 and 11 are kept as such rather than folded to 0 and 1: they are added
// before the final reduction, so the result is the same either way.
inline constexpr std::array<int, kClassCount> job_offsets = {0, 1, 2, 9, 3, 11, 4, 5, 10, 6, 7, 8};

// Printable ASCII grouped by its code modulo 10: string j holds every
// character from ' ' to '~' whose code leaves the remainder j.
inline constexpr std::array<std::string_view, kIdCount> residue_sets = {
    "(2<FPZdnx",  ")3=GQ[eoy",  " *4>HR\\fpz", "!+5?IS]gq{", "\",6@JT^hr|",
    "#-7AKU_is}", "$.8BLV`jt~", "%/9CMWaku",   "&0:DNXblv",  "'1;EOYcmw",
};

// What CharKind says of a UTF-16 code unit, for the sum of mode 2.
enum NarrowOrWide : int { kNarrow = 0, kWide = 1 };

// Mode 0: every printable ASCII byte adds its code modulo 10; all other bytes
// (lead bytes, and so on) add nothing. Trail bytes are not skipped.
int CalcByBytes(std::string_view name);

// Mode 1: the last UTF-16 code unit of the name plus the class offset.
int CalcByLastChar(std::string_view name, int class_index);

// Mode 2: the sum of all UTF-16 code units plus the class offset, plus 5 for
// every run of narrow characters and 3 for every run of wide ones.
int CalcByCharSum(std::string_view name, int class_index);

NarrowOrWide CharKind(char16_t unit);

// The calculator of `mode` applied to the name; empty for a mode that has no
// calculator, so that the caller keeps the ID it shows.
std::optional<int> CalcForMode(int mode, std::string_view name, int class_index);

}  // namespace zantu
