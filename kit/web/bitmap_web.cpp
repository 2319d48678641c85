// Pictures in plain memory, and the program's own pictures built in as the
// very files in assets/, read here so that every pixel is the file's own.
#include <cstring>
#include <stdexcept>
#include <string>
#include <string_view>

#include "forms_web.h"

namespace zantu::kit {
namespace {

#include "pictures.inc"

struct BuiltIn {
  std::string_view name;
  const unsigned char* bytes;
  std::size_t size;
};

constexpr BuiltIn kPictures[] = {
    {"skin", kSkinBmp, sizeof kSkinBmp},
    {"emblems", kEmblemsBmp, sizeof kEmblemsBmp},
};

std::uint32_t Read32(const unsigned char* at) {
  return at[0] | at[1] << 8 | at[2] << 16 | static_cast<std::uint32_t>(at[3]) << 24;
}

// An uncompressed BMP of 8 bits per pixel with its palette, as assets/
// holds; anything else is not ours.
Bitmap DecodeBmp(const unsigned char* file, std::size_t size, const char* name) {
  const auto fail = [name] { return std::runtime_error(std::string("no picture ") + name); };
  if (size < 54 || file[0] != 'B' || file[1] != 'M') throw fail();
  const std::uint32_t bits_at = Read32(file + 10);
  const std::uint32_t header_size = Read32(file + 14);
  const auto width = static_cast<std::int32_t>(Read32(file + 18));
  const auto height = static_cast<std::int32_t>(Read32(file + 22));
  const unsigned bit_count = file[28] | file[29] << 8;
  const std::uint32_t compression = Read32(file + 30);
  std::uint32_t colours = Read32(file + 46);
  if (colours == 0) colours = 256;
  const bool bottom_up = height > 0;
  const int rows = bottom_up ? height : -height;
  const std::size_t stride = (static_cast<std::size_t>(width) + 3) & ~std::size_t{3};
  const std::size_t palette_at = 14 + header_size;
  if (bit_count != 8 || compression != 0 || width <= 0 || rows <= 0 || colours > 256 ||
      palette_at + colours * 4 > bits_at || bits_at + stride * rows > size) {
    throw fail();
  }
  std::uint32_t palette[256] = {};
  for (std::uint32_t i = 0; i < colours; ++i) {
    palette[i] = Read32(file + palette_at + i * 4) & 0x00ffffffu;  // B, G, R, unused
  }
  Bitmap bitmap(width, rows);
  for (int y = 0; y < rows; ++y) {
    const unsigned char* from = file + bits_at + stride * (bottom_up ? rows - 1 - y : y);
    std::uint32_t* to = bitmap.Row(y);
    for (int x = 0; x < width; ++x) to[x] = palette[from[x]];
  }
  return bitmap;
}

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

Bitmap LoadPicture(const char* name) {
  for (const BuiltIn& picture : kPictures) {
    if (picture.name == name) return DecodeBmp(picture.bytes, picture.size, name);
  }
  throw std::runtime_error(std::string("no picture ") + name);
}

}  // namespace zantu::kit
