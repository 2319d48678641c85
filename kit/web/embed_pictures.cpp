// Writes the program's pictures, each FOLDER/<name>.bmp, to OUTPUT as packed
// C++ byte arrays, and kPictures: each picture's name, packed bytes and size,
// as the BuiltIn rows of the file that includes it (bitmap_web.cpp). Run by
// Node when the page is built, on the build machine's own files:
//
//   embed_pictures OUTPUT FOLDER NAME...
#include <cstdint>
#include <exception>
#include <fstream>
#include <iostream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "packed.h"

namespace {

std::vector<std::uint8_t> ReadFile(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  if (!file) throw std::runtime_error("cannot read " + path);
  return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

}  // namespace

int main(int argc, char** argv) try {
  if (argc < 4) {
    std::cerr << "usage: embed_pictures OUTPUT FOLDER NAME...\n";
    return 2;
  }
  std::ostringstream text;
  std::ostringstream table;
  text << "// Made by kit/web/embed_pictures.cpp from assets/; do not edit.\n";
  for (int i = 3; i < argc; ++i) {
    const std::string name = argv[i];
    const std::vector<std::uint8_t> bytes = ReadFile(std::string(argv[2]) + "/" + name + ".bmp");
    const std::vector<std::uint8_t> packed = zantu::kit::Pack(bytes);
    // Every pixel the program shows is the file's own.
    if (zantu::kit::Unpack(packed, bytes.size()) != bytes) {
      throw std::runtime_error(name + ": unpacks to other bytes");
    }
    const int index = i - 3;
    text << "inline constexpr unsigned char kPicture" << index << "[] = {";
    for (std::uint8_t byte : packed) text << static_cast<int>(byte) << ',';
    text << "};\n";
    table << "    {\"" << name << "\", kPicture" << index << ", sizeof kPicture" << index << ", "
          << bytes.size() << "},\n";
  }
  text << "inline constexpr BuiltIn kPictures[] = {\n" << table.str() << "};\n";
  std::ofstream out(argv[1], std::ios::binary);
  out << text.str();
  if (!out.flush()) throw std::runtime_error(std::string("cannot write ") + argv[1]);
  return 0;
} catch (const std::exception& error) {
  std::cerr << "embed_pictures: " << error.what() << '\n';
  return 1;
}
