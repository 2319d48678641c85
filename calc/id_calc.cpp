#include "id_calc.h"

#include <cstdint>
#include <memory>
#include <string>

#include "ansi_codepage.h"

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

constexpr Sum kNarrowRunBonus = 5;
constexpr Sum kWideRunBonus = 3;

// Adds term(byte) over the bytes. Each block is short enough that its 16-bit
// sum cannot overflow even at 0xFF a byte, so the compiler adds the bytes
// many at a time in 16-bit lanes.
constexpr std::size_t kBlock = 0xFFFF / 0xFF;

template <typename Term>
Sum SumBytes(std::string_view bytes, Term term) {
  Sum total = 0;
  for (std::size_t start = 0; start < bytes.size(); start += kBlock) {
    std::uint16_t block_total = 0;
    for (char c : bytes.substr(start, kBlock)) {
      block_total += term(static_cast<unsigned char>(c));
    }
    total += block_total;
  }
  return total;
}

// The sum of the bytes, and whether all of them are below 0x80. Such a byte
// is never a lead byte in code page 932 and converts to the code unit of the
// same value: a name made of them alone is its own UTF-16.
struct AsciiSum {
  Sum total = 0;
  bool all_ascii = true;
};

AsciiSum SumIfAscii(std::string_view bytes) {
  AsciiSum sum;
  unsigned char seen = 0;
  for (std::size_t start = 0; start < bytes.size(); start += kBlock) {
    std::uint16_t block_total = 0;
    for (char c : bytes.substr(start, kBlock)) {
      const auto byte = static_cast<unsigned char>(c);
      block_total += byte;
      seen |= byte;
    }
    sum.total += block_total;
  }
  sum.all_ascii = seen < 0x80;
  return sum;
}

// Calls use(units) with the name converted to UTF-16 from code page 932. Real
// names fit a buffer on the stack; only a pasted long one costs an
// allocation.
template <typename Use>
int WithUnits(std::string_view name, Use use) {
  constexpr std::size_t kOnStack = 256;
  if (name.size() <= kOnStack) {
    char16_t units[kOnStack];
    return use(std::u16string_view(units, AnsiToUtf16(name, units)));
  }
  // Left uninitialised: the conversion writes every unit that is read.
  const std::unique_ptr<char16_t[]> units(new char16_t[name.size()]);
  return use(std::u16string_view(units.get(), AnsiToUtf16(name, units.get())));
}

}  // namespace

int CalcByBytes(std::string_view name) {
  if (name.empty()) return kNoId;
  const Sum total = SumBytes(name, [](unsigned char byte) -> unsigned char {
    return byte >= kFirstCounted && byte <= kLastCounted ? byte : 0;
  });
  return static_cast<int>(total % kModulus);
}

int CalcByLastChar(std::string_view name, int class_index) {
  if (name.empty()) return kNoId;
  const auto offset = static_cast<Sum>(job_offsets[class_index]);
  // A last byte below 0x80 after another one is a character of its own: the
  // byte before it is no lead byte (see SumIfAscii).
  const auto last_byte = static_cast<unsigned char>(name.back());
  const auto before_last = name.size() > 1 ? static_cast<unsigned char>(name.end()[-2]) : 0;
  if (last_byte < 0x80 && before_last < 0x80) {
    return static_cast<int>((last_byte + offset) % kModulus);
  }
  return WithUnits(name, [offset](std::u16string_view units) {
    if (units.empty()) return kNoId;
    return static_cast<int>((units.back() + offset) % kModulus);
  });
}

NarrowOrWide CharKind(char16_t unit) {
  if (unit < 0x100) return kNarrow;
  if (unit >= 0xFF61 && unit <= 0xFF91) return kNarrow;
  return kWide;
}

int CalcByCharSum(std::string_view name, int class_index) {
  if (name.empty()) return kNoId;
  const auto offset = static_cast<Sum>(job_offsets[class_index]);
  // Every code unit of such a name is narrow: one run.
  if (const AsciiSum ascii = SumIfAscii(name); ascii.all_ascii) {
    return static_cast<int>((offset + ascii.total + kNarrowRunBonus) % kModulus);
  }
  return WithUnits(name, [offset](std::u16string_view units) {
    Sum total = offset;
    int previous_kind = -1;  // matches neither kind, so the first unit starts a run
    for (char16_t unit : units) {
      const NarrowOrWide kind = CharKind(unit);
      total += unit;
      if (kind != previous_kind) total += kind == kNarrow ? kNarrowRunBonus : kWideRunBonus;
      previous_kind = kind;
    }
    return static_cast<int>(total % kModulus);
  });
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
