// Pictures in plain memory, and the program's own pictures built in as the
// very files in assets/, so that every pixel is the file's own; packed
// (packed.h), 37 KB for 237.
#include <array>
#include <cstdint>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>

#include "forms_web.h"
#include "packed.h"

namespace zantu::kit {
namespace {

struct BuiltIn {
  std::string_view name;
  const unsigned char* packed;
  std::size_t packed_size;
  std::size_t size;
};

// kPictures, from the list of the pictures in CMakeLists.txt.
#include "pictures.inc"

}  // namespace

PixelStore* NewPixelStore(int width, int height, std::uint32_t** bits) {
  auto* store =
      new PixelStore{std::vector<std::uint32_t>(static_cast<std::size_t>(width) * height)};
  *bits = store->pixels.data();
  return store;
}

void PixelStoreDeleter::operator()(PixelStore* store) const {
  delete store;
}

std::span<const std::uint8_t> BuiltInPicture(const char* name) {
  // Each is unpacked on first use and kept: a picture reads its bytes in
  // place.
  static std::array<std::vector<std::uint8_t>, std::size(kPictures)> unpacked;
  for (std::size_t i = 0; i < std::size(kPictures); ++i) {
    const BuiltIn& picture = kPictures[i];
    if (picture.name != name) continue;
    if (unpacked[i].empty()) {
      unpacked[i] = Unpack({picture.packed, picture.packed_size}, picture.size);
    }
    return unpacked[i];
  }
  throw std::runtime_error(std::string("no picture ") + name);
}

}  // namespace zantu::kit
