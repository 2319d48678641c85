// Pictures in plain memory, and the program's own pictures built in as the
// very files in assets/, so that every pixel is the file's own.
#include <cstdint>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>

#include "forms_web.h"

namespace zantu::kit {
namespace {

struct BuiltIn {
  std::string_view name;
  const unsigned char* bytes;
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
  for (const BuiltIn& picture : kPictures) {
    if (picture.name == name) return {picture.bytes, picture.size};
  }
  throw std::runtime_error(std::string("no picture ") + name);
}

}  // namespace zantu::kit
