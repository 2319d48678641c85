#include "picture.h"

#include <stdexcept>
#include <string>

namespace zantu::kit {
namespace {

std::uint32_t Read16(const std::uint8_t* at) {
  return at[0] | at[1] << 8;
}

std::uint32_t Read32(const std::uint8_t* at) {
  return at[0] | at[1] << 8 | at[2] << 16 | static_cast<std::uint32_t>(at[3]) << 24;
}

}  // namespace

Picture Picture::Read(std::span<const std::uint8_t> bytes, const char* name) {
  const auto fail = [name](const char* why) {
    return std::runtime_error(std::string("picture ") + name + " unreadable: " + why);
  };
  // A file starts with "BM" and says where its pixels are; a resource's DIB
  // starts with its header's size and has the pixels right after the palette.
  const bool file = bytes.size() >= 2 && bytes[0] == 'B' && bytes[1] == 'M';
  const std::size_t file_header = file ? 14 : 0;
  if (bytes.size() < file_header + 40) throw fail("too short");
  const std::span<const std::uint8_t> dib = bytes.subspan(file_header);
  const std::uint32_t header_size = Read32(&dib[0]);
  const auto width = static_cast<std::int32_t>(Read32(&dib[4]));
  const auto height = static_cast<std::int32_t>(Read32(&dib[8]));
  const std::uint32_t bit_count = Read16(&dib[14]);
  const std::uint32_t compression = Read32(&dib[16]);
  std::uint32_t colours = Read32(&dib[32]);
  if (colours == 0) colours = 256;
  if (header_size < 40 || header_size > dib.size()) throw fail("bad header");
  if (bit_count != 8) throw fail("not 8 bits per pixel");
  if (compression != 0) throw fail("compressed");
  if (colours > 256) throw fail("bad palette");
  // Heights of INT32_MIN have no positive counterpart; no picture is that big.
  if (width <= 0 || height == 0 || height < -0x8000 || width > 0x8000 || height > 0x8000) {
    throw fail("bad size");
  }
  const std::size_t palette_at = header_size;
  const std::size_t palette_end = palette_at + std::size_t{colours} * 4;
  const std::size_t bits_at = file ? std::size_t{Read32(&bytes[10])} - file_header : palette_end;
  const int rows = height > 0 ? height : -height;
  const std::size_t stride = (static_cast<std::size_t>(width) + 3) & ~std::size_t{3};
  if (palette_end > dib.size() || bits_at < palette_end || bits_at > dib.size() ||
      stride * rows > dib.size() - bits_at) {
    throw fail("truncated");
  }
  Picture picture;
  picture.width_ = width;
  picture.height_ = rows;
  // B, G, R and a byte that is unused and mostly 0. Every colour is made
  // opaque here, once for every front end: a window whose pixels carry alpha
  // (Wayland, a compositing X server) would otherwise blend its face into
  // whatever lies behind it.
  picture.palette_.fill(kOpaque);
  for (std::uint32_t i = 0; i < colours; ++i) {
    picture.palette_[i] = kOpaque | (Read32(&dib[palette_at + i * 4]) & 0x00ffffffu);
  }
  const std::uint8_t* bits = dib.data() + bits_at;
  // Rows are stored bottom up unless the height is negative.
  if (height > 0) {
    picture.top_ = bits + stride * (rows - 1);
    picture.step_ = -static_cast<std::ptrdiff_t>(stride);
  } else {
    picture.top_ = bits;
    picture.step_ = static_cast<std::ptrdiff_t>(stride);
  }
  return picture;
}

}  // namespace zantu::kit
