#include "calc/id_calc.h"

#include <cstdint>
#include <string>

#include "calc/ansi_system.h"

namespace zantu {
namespace {

// residue_sets turned around: for every byte, the residue it adds, or 0 when
// it stands in no set. Built once, at compile time, from the sets themselves.
constexpr std::array<std::uint8_t, 256> MakeByteResidues() {
  std::array<std::uint8_t, 256> residues{};
  for (int j = 0; j < kIdCount; ++j) {
    for (char c : residue_sets[j]) residues[static_cast<unsigned char>(c)] += j;
  }
  return residues;
}
constexpr std::array<std::uint8_t, 256> kByteResidues = MakeByteResidues();

// Only the remainder of the byte sum is kept, so a byte can add its own code
// instead of its residue. Checked here against the sets, once and for all:
// exactly the bytes from kFirstCounted to kLastCounted stand in a set, each
// in the set of its code modulo 10. Adding codes needs no table lookup, and
// the compiler can then add many bytes at a time.
constexpr unsigned char kFirstCounted = ' ';
constexpr unsigned char kLastCounted = '~';
constexpr bool CodesStandForResidues() {
  std::array<bool, 256> in_a_set{};
  for (std::string_view set : residue_sets) {
    for (char c : set) in_a_set[static_cast<unsigned char>(c)] = true;
  }
  for (int b = 0; b < 256; ++b) {
    const bool counted = b >= kFirstCounted && b <= kLastCounted;
    if (in_a_set[b] != counted || kByteResidues[b] != (counted ? b % kIdCount : 0)) return false;
  }
  return true;
}
static_assert(CodesStandForResidues());

// The sums are kept in 64-bit unsigned integers. For every name short enough
// to keep a signed 32-bit sum in range the remainder is exactly the same; a
// longer name can no longer overflow (that would take 2^47 bytes) and still
// gives an ID from 0 to 9 rather than a negative remainder.
using Sum = std::uint64_t;
constexpr Sum kModulus = kIdCount;

}  // namespace

int CalcByBytes(std::string_view name) {
  if (name.empty()) return kNoId;
  // In blocks that a 32-bit sum cannot overflow, which the compiler adds
  // many bytes at a time.
  constexpr std::size_t kBlock = std::size_t{1} << 24;
  Sum total = 0;
  for (std::size_t start = 0; start < name.size(); start += kBlock) {
    std::uint32_t block_total = 0;
    for (char c : name.substr(start, kBlock)) {
      const auto byte = static_cast<unsigned char>(c);
      block_total += byte >= kFirstCounted && byte <= kLastCounted ? byte : 0;
    }
    total += block_total;
  }
  return static_cast<int>(total % kModulus);
}

int CalcByLastChar(std::string_view name, int class_index) {
  if (name.empty()) return kNoId;
  const std::u16string units = SystemAnsiToUtf16(name);
  if (units.empty()) return kNoId;
  const Sum last = units.back();
  return static_cast<int>((last + static_cast<Sum>(job_offsets[class_index])) % kModulus);
}

CharWidth CharKind(char16_t unit) {
  if (unit < 0x100) return kNarrow;
  if (unit >= 0xFF61 && unit <= 0xFF91) return kNarrow;
  return kWide;
}

int CalcByCharSum(std::string_view name, int class_index) {
  if (name.empty()) return kNoId;
  const std::u16string units = SystemAnsiToUtf16(name);
  Sum total = static_cast<Sum>(job_offsets[class_index]);
  int previous_kind = -1;  // matches neither kind, so the first unit starts a run
  for (char16_t unit : units) {
    const CharWidth kind = CharKind(unit);
    total += unit;
    if (kind != previous_kind) total += kind == kNarrow ? 5 : 3;
    previous_kind = kind;
  }
  return static_cast<int>(total % kModulus);
}

std::optional<int> CalcForMode(int mode, std::string_view name, int class_index) {
  switch (mode) {
    case 0:
      return CalcByBytes(name);
    case 1:
      return CalcByLastChar(name, class_index);
    case 2:
      return CalcByCharSum(name, class_index);
    default:
      return std::nullopt;
  }
}

}  // namespace zantu
