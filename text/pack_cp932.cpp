// Writes code page 932's two big tables (cp932_table.inc) to OUTPUT packed
// (packed.h), each as two planes: the low bytes of its units, then the high
// ones. Run by Node when the web page is built; ansi_codepage.cpp unpacks
// them when a text first needs them.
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
  Write(text, "kPackedPages", Planes(kPages));
  std::ofstream out(argv[1], std::ios::binary);
  out << text.str();
  if (!out.flush()) throw std::runtime_error(std::string("cannot write ") + argv[1]);
  return 0;
} catch (const std::exception& error) {
  std::cerr << "pack_cp932: " << error.what() << '\n';
  return 1;
}
