// Writes code page 932 (cp932_table.inc) for the web page to OUTPUT: the
// table of two-byte codes packed (packed.h) as two planes, the low bytes of
// its units, then the high ones; and of the table the other way only where
// Windows differs from what the first gives (cp932_encoder.h). Run by Node
// when the web page is built; ansi_codepage.cpp builds both tables from these
// when a text first needs them.
//
//   pack_cp932 OUTPUT
#include <cstddef>
#include <cstdint>
#include <exception>
#include <fstream>
#include <iostream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "cp932_encoder.h"
#include "packed.h"

namespace {

#include "cp932_table.inc"

template <class Table>
std::vector<std::uint8_t> Planes(const Table& table) {
  constexpr std::size_t kUnits = sizeof table / 2;
  const auto* const units = &table[0][0];
  std::vector<std::uint8_t> planes(kUnits * 2);
  for (std::size_t i = 0; i < kUnits; ++i) {
    planes[i] = static_cast<std::uint8_t>(units[i] & 0xFF);
    planes[kUnits + i] = static_cast<std::uint8_t>(units[i] >> 8);
  }
  return planes;
}

void Write(std::ostream& out, const char* name, const std::vector<std::uint8_t>& planes) {
  const std::vector<std::uint8_t> packed = zantu::kit::Pack(planes);
  if (zantu::kit::Unpack(packed, planes.size()) != planes) {
    throw std::runtime_error(std::string(name) + ": unpacks to other bytes");
  }
  out << "constexpr std::uint8_t " << name << "[] = {";
  for (std::uint8_t byte : packed) out << static_cast<int>(byte) << ',';
  out << "};\n";
}

}  // namespace

int main(int argc, char** argv) try {
  if (argc != 2) {
    std::cerr << "usage: pack_cp932 OUTPUT\n";
    return 2;
  }
  std::ostringstream text;
  text << "// Made by text/pack_cp932.cpp from text/cp932_table.inc; do not edit.\n";
  Write(text, "kPackedDoubleByte", Planes(kDoubleByte));
  std::vector<std::uint16_t> derived(0x10000);
  zantu::cp932::DeriveEncoder(kSingleByte, kDoubleByte, derived.data());
  text << "constexpr std::uint16_t kEncoderExceptions[][2] = {";
  for (unsigned unit = 0; unit < 0x10000; ++unit) {
    const unsigned code = kPages[kPageOf[unit >> 8]][unit & 0xFF];
    if (derived[unit] != code) text << '{' << unit << ',' << code << "},";
  }
  text << "};\n";
  std::ofstream out(argv[1], std::ios::binary);
  out << text.str();
  if (!out.flush()) throw std::runtime_error(std::string("cannot write ") + argv[1]);
  return 0;
} catch (const std::exception& error) {
  std::cerr << "pack_cp932: " << error.what() << '\n';
  return 1;
}
